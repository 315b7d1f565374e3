"""The statistics of the balance studies, on small hand-made fixtures: the percentile every figure
uses, the Kaplan-Meier estimate against a table worked by hand, the bootstrap's intervals and the
parsing of sweeps and overrides."""

import argparse
import sys
import unittest
from pathlib import Path

import numpy

SCRIPTS = Path(__file__).resolve().parent.parent.parent / "scripts"
sys.path.insert(0, str(SCRIPTS))
import balance  # noqa: E402
import balance_stats as stats  # noqa: E402


class Percentiles(unittest.TestCase):
    def test_a_percentile_is_a_value_of_the_data_and_weights_count_as_copies(self):
        cases = [  # values, fraction, expected
            ([3.0, 1.0, 2.0], (1, 2), 2.0),
            ([4.0, 1.0, 3.0, 2.0], (1, 2), 2.0),  # the lower middle of an even count
            ([7.0], (1, 2), 7.0),
            (list(range(1, 11)), (1, 10), 1),
            (list(range(1, 11)), (9, 10), 9),
            (list(range(1, 41)), stats.LOW, 1),
            (list(range(1, 41)), stats.HIGH, 39),
        ]
        for values, fraction, expected in cases:
            with self.subTest(values=values, fraction=fraction):
                self.assertEqual(stats.percentile(values, fraction), expected)
        self.assertIsNone(stats.percentile([], (1, 2)))
        ordered = numpy.array([1.0, 2.0, 5.0, 9.0])
        weights = numpy.array([[1, 0, 3, 1], [0, 0, 0, 2], [4, 1, 0, 0]])
        for row in weights:
            copies = numpy.repeat(ordered, row)
            self.assertEqual(stats.weighted_percentile(ordered, row[None, :], (1, 2))[0], stats.median(copies))


class KaplanMeier(unittest.TestCase):
    # Eight runs: deaths at 2, 3, 5, 8 and 8 s; runs stopped by the limit at 3, 9 and 10 s.
    TIMES = [8.0, 3.0, 10.0, 2.0, 8.0, 3.0, 5.0, 9.0]
    ENDED = [True, True, False, True, True, False, True, False]
    # Worked by hand: (time, runs at risk, deaths, share still going after it).
    TABLE = [(2.0, 8, 1, 7 / 8), (3.0, 7, 1, 7 / 8 * 6 / 7), (5.0, 5, 1, 0.75 * 4 / 5), (8.0, 4, 2, 0.6 * 2 / 4)]

    def test_the_estimate_matches_the_table_worked_by_hand(self):
        times, curve = stats.kaplan_meier(self.TIMES, self.ENDED)
        self.assertEqual(list(times), sorted(self.TIMES))
        for moment, _, _, alive in self.TABLE:
            last = max(i for i, t in enumerate(times) if t == moment)
            self.assertAlmostEqual(curve[0][last], alive, places=12, msg=moment)
        # A run the limit stopped is no death: the curve never reaches 0 and ends at the last death's value.
        self.assertAlmostEqual(curve[0][-1], 0.3, places=12)
        # Without censoring it is the plain share of runs still going.
        _, plain = stats.kaplan_meier([1.0, 2.0, 3.0, 4.0], [True] * 4)
        numpy.testing.assert_allclose(plain[0], [0.75, 0.5, 0.25, 0.0])

    def test_weights_count_as_copies_of_the_runs(self):
        weights = numpy.array([2, 0, 1, 3, 1, 1, 0, 2])
        times, curve = stats.kaplan_meier(self.TIMES, self.ENDED, weights[None, :])
        copies_times = numpy.repeat(self.TIMES, weights)
        copies_ended = numpy.repeat(self.ENDED, weights)
        copy_sorted, copy_curve = stats.kaplan_meier(copies_times, copies_ended)
        for moment in sorted(set(self.TIMES)):
            mine = curve[0][max(i for i, t in enumerate(times) if t == moment)]
            theirs = copy_curve[0][max(i for i, t in enumerate(copy_sorted) if t <= moment)] if moment >= copy_sorted[0] else 1.0
            self.assertAlmostEqual(mine, theirs, places=12, msg=moment)

    def test_a_run_past_the_limit_is_censored_at_the_limit_in_the_study(self):
        careers = [{"report": {"runs": [
            {"duration_s": 4.0, "detail": {"ended_alive": False}},
            {"duration_s": 10.0, "detail": {"ended_alive": True}},
            {"duration_s": 9.99, "detail": {"ended_alive": True}},  # the float clock, a hair short
            {"duration_s": 31.0, "detail": {}},  # an older report: the enemies ended it past the limit
        ]}}]
        survival = balance.survival_figures(stats.Resampler(1, "test", resamples=20), careers, 10.0)
        self.assertEqual((survival["deaths"], survival["censored_at_limit"]), (1, 3))
        self.assertEqual(survival["time_s"], [4.0])
        self.assertEqual(survival["still_going"], [0.75])


class Bootstrap(unittest.TestCase):
    def careers(self, shift=0.0, seed=3):
        generator = numpy.random.default_rng(seed)
        return [generator.normal(20.0 + shift, 5.0, size=30) for _ in range(40)]

    def runs(self, careers):
        return stats.Runs(careers, lambda values: values)

    def test_the_interval_is_seeded_by_its_key_and_holds_the_figure(self):
        runs = self.runs(self.careers())
        first = stats.estimate(stats.Resampler(40, "seed 0 poor"), runs.percentile((1, 2)))
        again = stats.estimate(stats.Resampler(40, "seed 0 poor"), runs.percentile((1, 2)))
        other = stats.estimate(stats.Resampler(40, "seed 1 poor"), runs.percentile((1, 2)))
        self.assertEqual(first, again)
        self.assertNotEqual(first[1], other[1])
        value, (low, high) = first
        self.assertEqual(value, stats.median(numpy.concatenate(self.careers())))
        self.assertLess(low, value)
        self.assertLess(value, high)
        self.assertLess(high - low, 2.0, "1200 runs pin the median of a spread of 5 to well within 2")

    def test_a_difference_says_when_it_is_within_noise(self):
        resampler = stats.Resampler(40, "difference")
        base = self.runs(self.careers())
        # Other careers (another seed), their runs moved by a shift: 1200 runs of a spread of 5 tell
        # a shift of 3 from none, not one of 0.1.
        noise = self.runs(self.careers(seed=4))
        cases = [(0.0, True), (0.1, True), (3.0, False), (-3.0, False)]
        for shift, within in cases:
            with self.subTest(shift=shift):
                other = self.runs(self.careers(shift, seed=4))
                value, interval = stats.difference(resampler, other.mean, base.mean)
                self.assertAlmostEqual(value, shift + noise.mean(resampler.itself())[0] - base.mean(resampler.itself())[0],
                                       places=9)
                self.assertEqual(stats.within_noise(interval), within, interval)

    def test_a_share_over_careers_resamples_whole_careers(self):
        # Two careers: one whose runs all reached the limit, one whose runs all died.
        statistic = stats.ratio([5, 0], [5, 5])
        value, (low, high) = stats.estimate(stats.Resampler(2, "share"), statistic)
        self.assertEqual((value, low, high), (0.5, 0.0, 1.0))


class Arguments(unittest.TestCase):
    def test_sweeps_and_overrides_are_read_or_refused(self):
        cases = [
            ("spawning.json:/spawnPoints/0/speed=1,2.5,4", ("spawning.json", "/spawnPoints/0/speed", ["1", "2.5", "4"])),
            ("catalogue.json:/upgrades/basicUpgrades/0/price=3000..9000:4",
             ("catalogue.json", "/upgrades/basicUpgrades/0/price", ["3000", "5000", "7000", "9000"])),
            ("a.json:/x=0..1:3", ("a.json", "/x", ["0", "0.5", "1"])),
            ("a.json:/x=0.1..0.3:3", ("a.json", "/x", ["0.1", "0.2", "0.3"])),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(balance.sweep_values(text), expected)
        for text in ["a.json:/x=1", "a.json:/x=1,,2", "a.json:/x=1,1", "a.json/x=1,2", "a.json:/x=0..1:1",
                     "a.json:/x=2..2:3", "a.json:/x=a..b:3"]:
            with self.subTest(text=text):
                with self.assertRaises(argparse.ArgumentTypeError):
                    balance.sweep_values(text)
        self.assertEqual(balance.override("a.json:/x/0=3"), "a.json:/x/0=3")
        for text in ["a.json:/x", "a.json:x=3", ":/x=3", "a.json:/x="]:
            with self.subTest(text=text):
                with self.assertRaises(argparse.ArgumentTypeError):
                    balance.override(text)


class Planning(unittest.TestCase):
    def test_a_small_study_is_cut_into_careers_enough_to_keep_every_process_busy(self):
        cases = [  # runs, skills, tunings, --session-runs, processes: runs of a career
            (1000, 3, 1, None, 15, 50),  # enough careers of the default length
            (20, 1, 1, None, 15, 2),     # 10 careers of 2 runs for 15 processes: 15 careers would be of 2 runs too
            (20, 1, 1, None, 4, 5),
            (100, 3, 2, None, 15, 34),   # 12 careers of 50 would leave 3 processes idle: 18 of 34
            (4, 3, 1, None, 15, 1),
            (20, 1, 1, 7, 15, 7),        # asked for: kept, whatever the processes
        ]
        for runs, skills, tunings, session_runs, slots, expected in cases:
            with self.subTest(runs=runs, skills=skills, slots=slots):
                arguments = balance.parse_arguments(["--runs", str(runs), "--skills", ",".join(balance.SKILLS[:skills]),
                                                     "--out", "x"] + (["--session-runs", str(session_runs)]
                                                                      if session_runs else []))
                self.assertEqual(balance.career_length(arguments, [{}] * tunings, slots), expected)

    def test_the_time_left_comes_from_the_cpu_each_skill_costs_per_run(self):
        sessions = [{"skill": skill, "runs": 10} for skill in ("perfect", "perfect", "poor", "poor")]
        progress = balance.Progress(sessions, 2)
        self.assertIsNone(progress.time_left())
        progress.terminal, progress.last = False, float("inf")  # no line: only the estimate
        progress.session_done(sessions[0], 20.0, 40.0)  # 2 CPU seconds a run, half a core
        # 10 perfect runs and 20 poor ones (priced as the perfect ones) at 2 s each, on 2 half cores.
        self.assertAlmostEqual(progress.time_left(), 30 * 2.0 / (0.5 * 2))
        progress.session_done(sessions[2], 5.0, 10.0)  # a poor run costs 0.5 s
        self.assertAlmostEqual(progress.time_left(), (10 * 2.0 + 10 * 0.5) / (0.5 * 2))


if __name__ == "__main__":
    unittest.main()
