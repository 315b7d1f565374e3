"""The statistics of the balance studies: one definition of a percentile (and so of the median),
95 % bootstrap intervals over careers, and the Kaplan-Meier survival of runs that the time limit cuts
short.

Every figure is computed by one function of a matrix of career weights: a row of ones gives the
figure of the study itself, rows drawn by `Resampler` give its bootstrap replicates, so the interval
is always of the very figure the page shows. A career, not a run, is resampled: the runs of one
career share its save (and, with spending, its purchases), so they are not independent draws.
The draws are seeded from the figure's name, so the same study gives the same intervals."""

import math
import zlib

import numpy

RESAMPLES = 1000
LOW, HIGH = (25, 1000), (975, 1000)  # the 2.5th and 97.5th percentiles, as fractions
BLOCK = 200  # replicates computed at once, to bound the memory of a large study


def percentile_of_sorted(ordered, fraction):
    """The value at `fraction` (numerator, denominator) of sorted values: the smallest one with at
    least that share of the values at or below it (so always a value of the data; the median of an
    even count is the lower middle one). None for no values."""
    count = len(ordered)
    if count == 0:
        return None
    numerator, denominator = fraction
    rank = max(1, -(-numerator * count // denominator))  # ceil, in whole numbers
    return ordered[rank - 1]


def percentile(values, fraction):
    return percentile_of_sorted(sorted(values), fraction)


def median(values):
    return percentile(values, (1, 2))


def weighted_percentile(ordered, weights, fraction):
    """`percentile_of_sorted` of each row of weights (how often each sorted value is counted)."""
    numerator, denominator = fraction
    totals = weights.sum(axis=1)
    reached = weights.cumsum(axis=1) * denominator >= numerator * totals[:, None]
    return numpy.asarray(ordered)[reached.argmax(axis=1)]


class Resampler:
    """Rows of career weights: the first the study itself, then RESAMPLES bootstrap draws of as many
    careers as there are, with replacement, from a generator seeded by `key`."""

    def __init__(self, careers, key, resamples=RESAMPLES):
        self.careers = careers
        generator = numpy.random.default_rng(zlib.crc32(key.encode("utf-8")))
        picks = generator.integers(0, careers, size=(resamples, careers)) if careers else numpy.zeros((resamples, 0), int)
        self.replicates = numpy.stack([numpy.bincount(row, minlength=careers) for row in picks]) if careers else picks

    def itself(self):
        return numpy.ones((1, self.careers), dtype=numpy.int64)

    def blocks(self):
        for start in range(0, len(self.replicates), BLOCK):
            yield self.replicates[start:start + BLOCK]


def estimate(resampler, statistic):
    """(value, [low, high]): the statistic of the study and the 95 % interval of its replicates; a
    statistic is a function of a weight matrix returning one number per row (NaN or inf: undefined,
    and an interval end that falls on one is None)."""
    if resampler.careers == 0:
        return None, [None, None]
    value = float(statistic(resampler.itself())[0])
    replicates = numpy.sort(numpy.concatenate([numpy.asarray(statistic(block), dtype=float)
                                               for block in resampler.blocks()]))
    replicates = numpy.where(numpy.isnan(replicates), numpy.inf, replicates)
    ends = [float(percentile_of_sorted(replicates, fraction)) for fraction in (LOW, HIGH)]
    return finite(value), [finite(end) for end in ends]


def difference(resampler, first, second):
    """(first - second, [low, high]) over the same careers: both tunings played the same careers
    with the same seeds, so each replicate draws the same careers of both."""
    return estimate(resampler, lambda weights: first(weights) - second(weights))


def within_noise(interval):
    low, high = interval
    return low is None or high is None or low <= 0.0 <= high


def finite(value):
    return value if value is not None and math.isfinite(value) else None


class Runs:
    """One figure of every run of a set of careers, with the career each run belongs to, ready to
    be weighted."""

    def __init__(self, careers, values_of_career):
        per_career = [numpy.asarray(values_of_career(career), dtype=float) for career in careers]
        self.values = numpy.concatenate(per_career) if per_career else numpy.zeros(0)
        self.career = numpy.concatenate([numpy.full(len(v), i) for i, v in enumerate(per_career)]) if per_career \
            else numpy.zeros(0, int)
        self.order = numpy.argsort(self.values, kind="stable")
        self.sums = numpy.array([v.sum() for v in per_career])
        self.counts = numpy.array([len(v) for v in per_career], dtype=float)

    def mean(self, weights):
        return (weights @ self.sums) / (weights @ self.counts)

    def percentile(self, fraction):
        ordered = self.values[self.order]
        career = self.career[self.order]
        return lambda weights: weighted_percentile(ordered, weights[:, career], fraction)


def ratio(numerators, denominators):
    """The ratio of two sums over careers (a share, a rate): per-career sums in, weighted sums out."""
    numerators = numpy.asarray(numerators, dtype=float)
    denominators = numpy.asarray(denominators, dtype=float)

    def statistic(weights):
        with numpy.errstate(divide="ignore", invalid="ignore"):
            return (weights @ numerators) / (weights @ denominators)
    return statistic


def kaplan_meier(times, ended, weights=None):
    """The share of runs still going after each of the sorted times, a run that did not end (the
    time limit stopped it) leaving the risk set without counting as a death. `weights` (rows of how
    often each run counts) gives one curve per row. Returns (sorted times, survival per row after
    each time): at a tie a death is counted before a run that stopped there, which is still at risk
    at that moment."""
    times = numpy.asarray(times, dtype=float)
    ended = numpy.asarray(ended, dtype=bool)
    order = numpy.lexsort((~ended, times))
    times, ended = times[order], ended[order]
    weights = numpy.ones((1, len(times))) if weights is None else numpy.asarray(weights, dtype=float)[:, order]
    at_risk = weights[:, ::-1].cumsum(axis=1)[:, ::-1]
    with numpy.errstate(divide="ignore", invalid="ignore"):
        factor = numpy.where(ended & (weights > 0), 1.0 - weights / at_risk, 1.0)
    return times, factor.cumprod(axis=1)
