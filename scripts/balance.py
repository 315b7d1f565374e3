#!/usr/bin/python3
"""Balance studies of Bladewood: many headless bot careers on every core (or on a Dask cluster),
merged into the figures, with their 95 % intervals, and the plots a designer reads to tune the spawn
curves, the scoring table and the prices.

    scripts/balance.py --runs N [--skills poor,good,perfect] [--jobs J | --dask ADDRESS] [--spend]
                       [--content-dir DIR] [--compare OTHER_DIR]... [--set FILE:/pointer=VALUE]...
                       [--sweep FILE:/pointer=V1,V2,... | FILE:/pointer=FROM..TO:STEPS]
                       [--session-runs S] [--max-seconds T] [--seed S] [--bladewood PROGRAM] --out DIR

The N runs of each skill are played as careers of S runs (the last one shorter), each a player's
career: a fresh data folder, its own seed (the first seed + the career's number), one
`bladewood --headless --autoplay=SKILL --report-detail` process. The careers and their seeds depend on
the arguments only, never on where or in which order they are played, so the same arguments give the
same study (summary.json), byte for byte, on J processes or on a cluster. Without --session-runs a
small study's careers are made shorter, so that there are enough of them to keep every process busy.

DIR receives: sessions/ (each career's data folder and report), runs.json (every report, merged),
summary.json (the figures), index.html and the PNG plots beside it. With --compare, the same careers
(same seeds) are played on other content folders and every plot draws every tuning; with --sweep, on
the same folder with one value changed to each of the values in turn.
"""

import argparse
import concurrent.futures
import html
import json
import math
import os
import re
import shutil
import signal
import subprocess
import sys
import threading
import time
from pathlib import Path

import numpy

sys.path.insert(0, str(Path(__file__).resolve().parent))
import balance_stats as stats  # noqa: E402

SKILLS = ("poor", "good", "perfect")
SKILL_COLOURS = {"poor": "#d62728", "good": "#1f77b4", "perfect": "#2ca02c"}
MEASURED_COLOURS = ("#9467bd", "#8c564b", "#e377c2", "#17becf", "#bcbd22", "#7f7f7f", "#ff7f0e")
# The named skills as measures: the longest reaction (s) and the share of enemies the bot taps at.
SKILL_MEASURES = {"perfect": (0.0, 1.0), "good": (0.15, 1.0), "poor": (0.6, 0.9)}
MEASURED = re.compile(r"^(?P<reaction>[0-9]*\.?[0-9]+):(?P<accuracy>[0-9]*\.?[0-9]+)$")
LONGEST_REACTION = 5.0
BUYING = ("cheapest", "upgrades-first", "cosmetics-last")
TUNING_STYLES = ("-", "--", ":", "-.")  # the first tuning solid, the compared ones dashed, dotted...
TUNING_HATCHES = (None, "//", "..", "xx")
DEFAULT_SESSION_RUNS = 50
DEFAULT_MAX_SECONDS = 300.0  # the game's own time limit of a bot run
MOST_BASIC_UPGRADES = 99  # the save holds at most this many of one basic upgrade
MARKER = ".balance-study"  # names a folder this script made, which it may write over
REPO = Path(__file__).resolve().parent.parent
SPAN_SECONDS = 10.0
FIGURES = ("duration_s", "score", "computed_currency", "kills", "perfect_kills", "misses", "hits_taken",
           "gained_currency")
OVERRIDE = re.compile(r"^(?P<file>[^:=]+):(?P<pointer>/[^=]*)=(?P<value>.*)$", re.DOTALL)


class StudyError(Exception):
    """A study that cannot be made or finished: the message says why, for the person who ran it."""


# ---------------------------------------------------------------------------------------------
# The command line


def positive_int(text):
    if not text.isdigit() or int(text) < 1:
        raise argparse.ArgumentTypeError(f"'{text}' is not a whole number of at least 1")
    return int(text)


def seed_number(text):
    if not text.isdigit() or int(text) > 0xFFFFFFFF:
        raise argparse.ArgumentTypeError(f"'{text}' is not a seed from 0 to 4294967295")
    return int(text)


def seconds(text):
    try:
        value = float(text)
    except ValueError:
        value = float("nan")
    if not (value > 0.0 and math.isfinite(value)):
        raise argparse.ArgumentTypeError(f"'{text}' is not a number of seconds above 0")
    return value


def skill_measure(skill):
    """(longest reaction in seconds, accuracy) of a named or measured skill; None for neither."""
    if skill in SKILL_MEASURES:
        return SKILL_MEASURES[skill]
    match = MEASURED.match(skill)
    if not match:
        return None
    reaction, accuracy = float(match["reaction"]), float(match["accuracy"])
    return (reaction, accuracy) if reaction <= LONGEST_REACTION and accuracy <= 1.0 else None


def skill_colour(skill, skills):
    if skill in SKILL_COLOURS:
        return SKILL_COLOURS[skill]
    measured = [s for s in skills if s not in SKILL_COLOURS]
    return MEASURED_COLOURS[measured.index(skill) % len(MEASURED_COLOURS)]


def skill_list(text):
    skills = [word.strip() for word in text.split(",") if word.strip()]
    unknown = [skill for skill in skills if skill_measure(skill) is None]
    if not skills or unknown:
        raise argparse.ArgumentTypeError(f"'{text}' names no skill or an unknown one: use {','.join(SKILLS)} or "
                                         f"REACTION:ACCURACY (seconds up to {LONGEST_REACTION:g}, a share up to 1: 0.3:0.95)")
    if len(set(skills)) != len(skills):
        raise argparse.ArgumentTypeError(f"'{text}' names a skill twice")
    return skills


def override(text):
    """FILE:/json/pointer=VALUE, as the program takes it: its own checks judge the value."""
    if not OVERRIDE.match(text) or not OVERRIDE.match(text)["value"]:
        raise argparse.ArgumentTypeError(f"'{text}' is not FILE:/json/pointer=VALUE (for example "
                                         "spawning.json:/spawnPoints/0/speed=4)")
    return text


def sweep_values(text):
    """FILE:/pointer=V1,V2,... or FILE:/pointer=FROM..TO:STEPS (STEPS values from FROM to TO, evenly
    spaced; whole numbers stay whole). Returns (file, pointer, [value texts])."""
    match = OVERRIDE.match(text)
    if not match:
        raise argparse.ArgumentTypeError(f"'{text}' is not FILE:/json/pointer=V1,V2,... nor "
                                         "FILE:/json/pointer=FROM..TO:STEPS")
    given = match["value"]
    span = re.fullmatch(r"(?P<low>[-+0-9.eE]+)\.\.(?P<high>[-+0-9.eE]+):(?P<steps>[0-9]+)", given)
    if span:
        try:
            low, high, steps = float(span["low"]), float(span["high"]), int(span["steps"])
        except ValueError:
            raise argparse.ArgumentTypeError(f"'{given}' is not FROM..TO:STEPS with numbers")
        if steps < 2 or not (math.isfinite(low) and math.isfinite(high)) or low == high:
            raise argparse.ArgumentTypeError(f"'{given}': FROM..TO:STEPS needs two different numbers and "
                                             "at least 2 steps")
        whole = all(re.fullmatch(r"[-+]?[0-9]+", part) for part in (span["low"], span["high"])) and \
            (int(span["high"]) - int(span["low"])) % (steps - 1) == 0
        values = [low + (high - low) * i / (steps - 1) for i in range(steps)]
        values = [str(int(round(v))) if whole else format(round(v, 9), ".10g") for v in values]
    else:
        values = [value.strip() for value in given.split(",")]
        if any(not value for value in values) or len(values) < 2:
            raise argparse.ArgumentTypeError(f"'{given}' is not two or more values separated by commas")
    if len(set(values)) != len(values):
        raise argparse.ArgumentTypeError(f"'{given}' gives a value twice")
    return match["file"], match["pointer"], values


def dask_address(text):
    if text.startswith("local:"):
        count = text[len("local:"):]
        if not count.isdigit() or not 1 <= int(count) <= 1024:
            raise argparse.ArgumentTypeError(f"'{text}': local:N takes N from 1 to 1024 workers")
    elif not text:
        raise argparse.ArgumentTypeError("give the scheduler's address (tcp://host:8786) or local:N")
    return text


def parse_arguments(argv):
    parser = argparse.ArgumentParser(
        prog="balance.py", description="Plays many bot runs of bladewood and draws the plots a designer reads.")
    parser.add_argument("--runs", type=positive_int, required=True, help="runs per skill (and per tuning)")
    parser.add_argument("--skills", type=skill_list, default=list(SKILLS), help="poor,good,perfect (default: all three)")
    parser.add_argument("--jobs", type=positive_int, default=os.cpu_count() or 1,
                        help="careers played at once (default: one per core)")
    parser.add_argument("--dask", type=dask_address, metavar="ADDRESS",
                        help="play the careers on the Dask cluster whose scheduler is at ADDRESS (tcp://host:8786), "
                             "or on N local workers (local:N)")
    parser.add_argument("--spend", action="store_true", help="the bot buys between runs, cheapest affordable first")
    parser.add_argument("--buy", choices=BUYING, help="with --spend: what the bot buys first (default cheapest)")
    parser.add_argument("--content-dir", type=Path, help="the data folder to study (default: the game's own)")
    parser.add_argument("--compare", type=Path, metavar="OTHER_CONTENT_DIR", action="append", default=[],
                        help="another data folder: the same study is played on it and drawn beside the first "
                             "(may be given more than once)")
    parser.add_argument("--set", type=override, metavar="FILE:/POINTER=VALUE", action="append", default=[],
                        dest="overrides", help="a value of the data replaced in every career (may be repeated)")
    parser.add_argument("--sweep", type=sweep_values, metavar="FILE:/POINTER=VALUES",
                        help="one study per value (V1,V2,... or FROM..TO:STEPS) and plots of each figure against it")
    parser.add_argument("--session-runs", type=positive_int,
                        help=f"runs of one career from a fresh save (default {DEFAULT_SESSION_RUNS}, fewer in a "
                             "study too small to keep every process busy)")
    parser.add_argument("--max-seconds", type=seconds,
                        help=f"a run still going after T seconds ends (default: the game's {DEFAULT_MAX_SECONDS:.0f})")
    parser.add_argument("--seed", type=seed_number, default=0, help="seed of the first career (default 0)")
    parser.add_argument("--bladewood", type=Path, help="the program (default: $BLADEWOOD, else the release build)")
    parser.add_argument("--out", type=Path, required=True, help="folder of the study's files")
    arguments = parser.parse_args(argv)
    if arguments.session_runs is not None and arguments.session_runs > 10000:
        parser.error("argument --session-runs: a career plays at most 10000 runs")
    if arguments.buy and not arguments.spend:
        parser.error("argument --buy: says what the spending bot buys first: give --spend too")
    if arguments.sweep and arguments.compare:
        parser.error("argument --sweep: a sweep compares its own values; it takes no --compare")
    if arguments.seed + arguments.runs - 1 > 0xFFFFFFFF:
        parser.error("argument --seed: the careers' seeds would pass 4294967295")
    return arguments


def find_program(given):
    program = given or (Path(os.environ["BLADEWOOD"]) if os.environ.get("BLADEWOOD") else None)
    program = program or REPO / "build" / "release" / "app" / "bladewood"
    if not (program.is_file() and os.access(program, os.X_OK)):
        raise StudyError(f"the program {program} is missing or cannot be run: build it first (make build) "
                         "or name it with --bladewood")
    return program.resolve()


def tuning_list(arguments):
    """The tunings studied, each {name (its folder under sessions/), label (on the plots), content_dir
    (None: the game's own), overrides (the --set values of its careers)}."""
    folders = [arguments.content_dir] + list(arguments.compare)
    for folder in folders:
        if folder is not None and not (folder / "catalogue.json").is_file():
            raise StudyError(f"{folder} is no data folder: it has no catalogue.json")
    content = [folder.resolve() if folder else None for folder in folders]
    if arguments.sweep:
        file, pointer, values = arguments.sweep
        return [{"name": f"value-{index:02d}", "label": f"{pointer.rsplit('/', 1)[-1]} = {value}",
                 "content_dir": content[0], "sweep_value": value,
                 "overrides": arguments.overrides + [f"{file}:{pointer}={value}"]} for index, value in enumerate(values)]
    labels = [folder.resolve().name if folder else "shipped data" for folder in folders]
    if len(set(labels)) != len(labels):
        labels = [f"{label} ({folder or 'the game’s own'})" for label, folder in zip(labels, folders)]
    if len(set(map(str, content))) != len(content):
        raise StudyError("--compare names a data folder twice: each tuning must be another folder")
    names = ["base", "compare"] + [f"compare-{index}" for index in range(2, len(folders))]
    return [{"name": names[i], "label": labels[i], "content_dir": content[i], "overrides": list(arguments.overrides)}
            for i in range(len(folders))]


def prepare_out(out):
    """The study's folder: made if missing; one this script made before is emptied; anything else
    that is not empty is refused, so that a mistyped --out never destroys a person's files."""
    if out.exists() and not out.is_dir():
        raise StudyError(f"--out {out} is a file, not a folder")
    if out.is_dir() and any(out.iterdir()):
        if not (out / MARKER).is_file():
            raise StudyError(f"--out {out} holds files of something else: give an empty or new folder")
        for entry in out.iterdir():
            if entry.is_dir() and not entry.is_symlink():
                shutil.rmtree(entry)
            else:
                entry.unlink()
    out.mkdir(parents=True, exist_ok=True)
    (out / MARKER).write_text("made by scripts/balance.py: the next study in this folder replaces it\n")


# ---------------------------------------------------------------------------------------------
# Playing the careers


def career_length(arguments, tunings, slots):
    """The runs of one career: --session-runs, else the default unless the study would then have fewer
    careers than there are processes to play them."""
    if arguments.session_runs is not None:
        return arguments.session_runs
    groups = len(tunings) * len(arguments.skills)
    wanted = math.ceil(slots / groups)
    return max(1, min(DEFAULT_SESSION_RUNS, math.ceil(arguments.runs / wanted)))


def plan_sessions(arguments, tunings, session_runs):
    sessions = []
    count = math.ceil(arguments.runs / session_runs)
    for tuning in tunings:
        for skill in arguments.skills:
            for number in range(count):
                runs = min(session_runs, arguments.runs - number * session_runs)
                folder = arguments.out / "sessions" / tuning["name"] / skill / f"{number:04d}"
                sessions.append({"tuning": tuning, "skill": skill, "number": number, "runs": runs,
                                 "seed": arguments.seed + number, "folder": folder})
    return sessions


DATA_DIR, REPORT = "{data-dir}", "{report}"  # filled in where the career is played


def session_command(program, session, arguments):
    command = [str(program), "--headless", f"--autoplay={session['skill']}", "--runs", str(session["runs"]),
               "--seed", str(session["seed"]), "--data-dir", DATA_DIR, "--report", REPORT, "--report-detail",
               # A run that reaches the limit ends there: the enemies left to end it would pay for
               # seconds the bot did not play, most of a spending career's currency.
               "--end-at-limit"]
    if session["tuning"]["content_dir"]:
        command += ["--content-dir", str(session["tuning"]["content_dir"])]
    for value in session["tuning"]["overrides"]:
        command += ["--set", value]
    if arguments.spend:
        command.append("--spend")
    if arguments.buy:
        command += ["--buy", arguments.buy]
    command += ["--max-seconds", repr(arguments.max_seconds if arguments.max_seconds is not None else DEFAULT_MAX_SECONDS)]
    return command


def filled(command, data_dir, report):
    return [str(data_dir) if word == DATA_DIR else str(report) if word == REPORT else word for word in command]


def play_remotely(command):
    """One career on a Dask worker: played in a scratch folder of the worker's machine, which is
    removed; returns (exit code, what it said, the report's text or None, CPU seconds, seconds).
    Only the standard library: the worker has nothing of this script but this function."""
    import os as os_
    import shutil as shutil_
    import subprocess as subprocess_
    import tempfile
    import time as time_
    scratch = tempfile.mkdtemp(prefix="bladewood-career-")
    try:
        data, report = os_.path.join(scratch, "data"), os_.path.join(scratch, "report.json")
        words = [data if word == "{data-dir}" else report if word == "{report}" else word for word in command]
        started = time_.monotonic()
        with open(os_.path.join(scratch, "stderr.txt"), "w+b") as errors:
            process = subprocess_.Popen(words, stdin=subprocess_.DEVNULL, stdout=subprocess_.DEVNULL, stderr=errors)
            _, status, usage = os_.wait4(process.pid, 0)
            process.returncode = os_.waitstatus_to_exitcode(status)
            errors.seek(0)
            said = errors.read().decode("utf-8", "replace")
        text = None
        if process.returncode == 0 and os_.path.isfile(report):
            with open(report, encoding="utf-8") as file:
                text = file.read()
        return process.returncode, said, text, usage.ru_utime + usage.ru_stime, time_.monotonic() - started
    finally:
        shutil_.rmtree(scratch, ignore_errors=True)


class Progress:
    """One line on standard error: rewritten in place on a terminal, else a line every few seconds.
    The time left is the CPU the careers still to play will cost, from what each skill's finished
    careers cost per run, spread over the processes at the share of a core a career got so far."""

    def __init__(self, sessions, slots):
        self.sessions, self.runs = len(sessions), sum(session["runs"] for session in sessions)
        self.slots = slots
        self.left_by_skill = {}
        for session in sessions:
            self.left_by_skill[session["skill"]] = self.left_by_skill.get(session["skill"], 0) + session["runs"]
        self.cpu_by_skill, self.runs_by_skill = {}, {}
        self.cpu = self.seconds = 0.0
        self.done_sessions = self.done_runs = 0
        self.started = time.monotonic()
        self.terminal = sys.stderr.isatty()
        self.last = -1e9
        self.lock = threading.Lock()

    def time_left(self):
        if not self.cpu_by_skill or self.seconds <= 0.0:
            return None
        overall = self.cpu / max(1, sum(self.runs_by_skill.values()))
        cost = sum(left * (self.cpu_by_skill[skill] / self.runs_by_skill[skill] if skill in self.cpu_by_skill
                           else overall) for skill, left in self.left_by_skill.items())
        share = min(1.0, self.cpu / self.seconds)  # of a core, per career
        return cost / (max(share, 0.05) * min(self.slots, max(1, self.sessions - self.done_sessions)))

    def session_done(self, session, cpu, seconds_taken):
        with self.lock:
            self.done_sessions += 1
            self.done_runs += session["runs"]
            skill = session["skill"]
            self.left_by_skill[skill] -= session["runs"]
            self.cpu_by_skill[skill] = self.cpu_by_skill.get(skill, 0.0) + cpu
            self.runs_by_skill[skill] = self.runs_by_skill.get(skill, 0) + session["runs"]
            self.cpu += cpu
            self.seconds += seconds_taken
            now = time.monotonic()
            last = self.done_sessions == self.sessions
            if not last and now - self.last < (0.5 if self.terminal else 5.0):
                return
            self.last = now
            left = self.time_left()
            line = (f"balance: {self.done_sessions}/{self.sessions} careers, {self.done_runs}/{self.runs} runs, "
                    f"{format_duration(now - self.started)} played, {format_duration(self.cpu)} of CPU"
                    + ("" if last or left is None else f", about {format_duration(left)} left"))
            if self.terminal:
                sys.stderr.write("\r\033[K" + line + ("\n" if last else ""))
            else:
                sys.stderr.write(line + "\n")
            sys.stderr.flush()


def format_duration(total):
    total = int(round(total))
    return f"{total // 60} min {total % 60:02d} s" if total >= 60 else f"{total} s"


def failure(session, code, said):
    return (f"the {session['skill']} career {session['number']} of {session['tuning']['label']} "
            f"(seed {session['seed']}) ended with code {code}: {said.strip() or 'it said nothing'}")


def playing_order(sessions):
    # The longest careers first, so that no process waits alone for a long one at the end.
    # The quicker the reaction and the surer the tap, the longer the runs.
    return sorted(sessions, key=lambda s: (skill_measure(s["skill"])[0], -skill_measure(s["skill"])[1], -s["runs"],
                                           s["tuning"]["name"], s["number"]))


def play_sessions(program, sessions, arguments):
    """Plays every career, J at a time; the first failure stops the others and is raised."""
    progress = Progress(sessions, arguments.jobs)
    stop = threading.Event()
    running = set()
    lock = threading.Lock()
    failures = []

    def play(session):
        if stop.is_set():
            return
        folder = session["folder"]
        folder.mkdir(parents=True)
        started = time.monotonic()
        with open(folder / "stderr.txt", "w+b") as errors:
            with lock:
                if stop.is_set():
                    return
                command = filled(session_command(program, session, arguments), folder / "data", folder / "report.json")
                process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=errors)
                running.add(process)
            _, status, usage = os.wait4(process.pid, 0)
            process.returncode = code = os.waitstatus_to_exitcode(status)
            with lock:
                running.discard(process)
            if code != 0 and not stop.is_set():
                errors.seek(0)
                failures.append(failure(session, code, errors.read().decode("utf-8", "replace")))
                stop.set()
                return
        progress.session_done(session, usage.ru_utime + usage.ru_stime, time.monotonic() - started)

    def stop_all():
        stop.set()
        with lock:
            for process in running:
                if process.returncode is None:
                    process.terminate()  # the program reports its finished runs and ends

    pool = concurrent.futures.ThreadPoolExecutor(max_workers=arguments.jobs)
    try:
        futures = [pool.submit(play, session) for session in playing_order(sessions)]
        for future in concurrent.futures.as_completed(futures):
            future.result()
            if failures:
                stop_all()
    except BaseException:
        stop_all()
        raise
    finally:
        pool.shutdown(wait=True)
    if failures:
        raise StudyError(failures[0])


class Cluster:
    """A Dask cluster to play the careers on: the scheduler at an address, or N local workers.
    Every worker runs the program at the same path, on the content folders at the same paths."""

    def __init__(self, address):
        try:
            import distributed
        except ImportError:
            raise StudyError("--dask needs Dask's distributed package (Debian's python3-distributed; "
                             "scripts/install-deps.sh installs it)")
        import logging
        self.cluster = None
        try:
            if address.startswith("local:"):
                self.cluster = distributed.LocalCluster(n_workers=int(address[len("local:"):]), threads_per_worker=1,
                                                        processes=True, host="127.0.0.1", dashboard_address=None,
                                                        silence_logs=logging.ERROR)
                self.client = distributed.Client(self.cluster)
            else:
                self.client = distributed.Client(address, timeout=10)
        except (OSError, TimeoutError, ValueError) as error:
            self.close()
            raise StudyError(f"--dask {address}: no Dask scheduler answers there ({error})")
        self.slots = max(1, sum(self.client.nthreads().values()))
        self.distributed = distributed

    def close(self):
        if getattr(self, "client", None) is not None:
            self.client.close()
        if self.cluster is not None:
            self.cluster.close()

    def play(self, program, sessions, arguments):
        """Plays every career on the cluster and writes its report and messages into its folder here."""
        progress = Progress(sessions, self.slots)
        futures = {}
        for session in playing_order(sessions):
            # Pure: a career of the same command gives the same report, so one that a lost worker
            # played in part may be played again from its start.
            future = self.client.submit(play_remotely, session_command(program, session, arguments), pure=False,
                                        key=f"career-{session['tuning']['name']}-{session['skill']}-{session['number']}")
            futures[future] = session
        try:
            for future in self.distributed.as_completed(list(futures)):
                session = futures[future]
                code, said, text, cpu, seconds_taken = future.result()
                folder = session["folder"]
                folder.mkdir(parents=True)
                (folder / "stderr.txt").write_text(said)
                if code != 0 or text is None:
                    raise StudyError(failure(session, code, said))
                (folder / "report.json").write_text(text)
                progress.session_done(session, cpu, seconds_taken)
        finally:
            self.client.cancel(list(futures))


def read_reports(sessions):
    for session in sessions:
        file = session["folder"] / "report.json"
        try:
            report = json.loads(file.read_text())
        except (OSError, ValueError) as error:
            raise StudyError(f"the report {file} cannot be read: {error}")
        if len(report.get("runs", [])) != session["runs"]:
            raise StudyError(f"the report {file} holds {len(report.get('runs', []))} runs, not {session['runs']}")
        if any("detail" not in run for run in report["runs"]):
            raise StudyError(f"the report {file} has runs without their detail: the program is older than this script")
        session["report"] = report


# ---------------------------------------------------------------------------------------------
# The figures


def f32(value):
    return numpy.float32(value)


def payout_parts(run):
    """The payout's two terms as the game computes them: the whole score, and the whole part of half
    the squared duration, in 32-bit floats."""
    duration = f32(run["duration_s"])
    return truncate(run["score"]), truncate(float(duration * duration * f32(0.5)))


def truncate(value):
    if value != value:
        return 0
    return max(-2 ** 31, min(2 ** 31 - 1, int(value)))


def rounded(value, digits=4):
    if value is None or (isinstance(value, float) and not math.isfinite(value)):
        return None
    return round(float(value), digits)


def rounded_interval(interval, digits=4):
    return [rounded(end, digits) for end in interval]


MEDIAN, P10, P90 = (1, 2), (1, 10), (9, 10)


def runs_of(career):
    return career["report"]["runs"]


def reached_limit(run, max_seconds):
    """The run was still going at the time limit, which ended it (the game clock, a 32-bit float,
    may read a hair below the limit then)."""
    return bool(run["detail"].get("ended_alive")) or run["duration_s"] >= max_seconds


def table_statistics(careers, max_seconds):
    """The figures of the page's table, each a statistic of career weights: (key, heading, statistic,
    how the value is written, whether it is a share)."""
    def of(key):
        return stats.Runs(careers, lambda career: [run[key] for run in runs_of(career)])

    def per_career(value):
        return [sum(value(run) for run in runs_of(career)) for career in careers]

    runs = per_career(lambda run: 1)
    return [
        ("median_length", "median length", of("duration_s").percentile(MEDIAN), "{:.1f} s", False),
        ("limit_share", "reached the limit",
         stats.ratio(per_career(lambda run: reached_limit(run, max_seconds)), runs), "{:.0%}", True),
        ("median_score", "median score", of("score").percentile(MEDIAN), "{:,.0f}", False),
        ("median_payout", "median payout", of("computed_currency").percentile(MEDIAN), "{:,.0f}", False),
        ("mean_kills", "mean kills", of("kills").mean, "{:.1f}", False),
        ("perfect_share", "perfect kills",
         stats.ratio(per_career(lambda run: run["perfect_kills"]), per_career(lambda run: run["kills"])), "{:.0%}", True),
        ("mean_hits_taken", "mean hits taken", of("hits_taken").mean, "{:.2f}", False),
        ("payout_from_length", "payout from length",
         stats.ratio(per_career(lambda run: payout_parts(run)[1]), per_career(lambda run: run["computed_currency"])),
         "{:.0%}", True),
    ]


def spread(resampler, careers, key):
    """Mean and the 10th, 50th and 90th percentiles (values of the data), with the 95 % intervals of
    the mean and the median."""
    runs = stats.Runs(careers, lambda career: [run[key] for run in runs_of(career)])
    if len(runs.values) == 0:
        return {"mean": None, "p10": None, "p50": None, "p90": None, "min": None, "max": None}
    ordered = numpy.sort(runs.values)
    mean, mean_interval = stats.estimate(resampler, runs.mean)
    _, median_interval = stats.estimate(resampler, runs.percentile(MEDIAN))
    return {"mean": rounded(mean), "mean_ci95": rounded_interval(mean_interval),
            "p10": float(stats.percentile_of_sorted(ordered, P10)), "p50": float(stats.percentile_of_sorted(ordered, MEDIAN)),
            "p50_ci95": rounded_interval(median_interval), "p90": float(stats.percentile_of_sorted(ordered, P90)),
            "min": float(ordered[0]), "max": float(ordered[-1])}


def censored_spread(resampler, reached):
    """Percentiles of the runs until something happened, one value per career; a career in which it
    never happened (None) counts as later than every other, so a percentile it decides is null. The
    median has its 95 % interval over careers."""
    values = numpy.array([math.inf if value is None else value for value in reached], dtype=float)
    order = numpy.argsort(values, kind="stable")
    ordered = values[order]

    def at(fraction, weights):
        return stats.weighted_percentile(ordered, weights[:, order], fraction)

    figures = {name: stats.finite(float(at(fraction, resampler.itself())[0])) if len(values) else None
               for name, fraction in (("p10", P10), ("p50", MEDIAN), ("p90", P90))}
    _, interval = stats.estimate(resampler, lambda weights: at(MEDIAN, weights))
    figures["p50_ci95"] = interval
    return figures


def survival_figures(resampler, careers, max_seconds):
    """Kaplan-Meier: the share of runs still going at each death, a run that reached the time limit
    counted as still going until then (its end after it tells the bot's hands-off time, not the
    game's), with the 95 % band of each point over careers."""
    times = numpy.array([min(run["duration_s"], max_seconds) for career in careers for run in runs_of(career)])
    ended = numpy.array([not reached_limit(run, max_seconds) for career in careers for run in runs_of(career)])
    career = numpy.array([index for index, c in enumerate(careers) for _ in runs_of(c)], dtype=int)
    sorted_times, curve = stats.kaplan_meier(times, ended)
    deaths = sorted(set(times[ended].tolist()))
    last = [int(numpy.searchsorted(sorted_times, moment, side="right")) - 1 for moment in deaths]
    low, high = [], []
    if deaths:
        replicates = numpy.concatenate([stats.kaplan_meier(times, ended, block[:, career])[1][:, last]
                                        for block in resampler.blocks()])
        replicates.sort(axis=0)
        low = [rounded(stats.percentile_of_sorted(column, stats.LOW)) for column in replicates.T]
        high = [rounded(stats.percentile_of_sorted(column, stats.HIGH)) for column in replicates.T]
    return {"time_s": [rounded(moment) for moment in deaths], "still_going": [rounded(curve[0][i]) for i in last],
            "ci95_low": low, "ci95_high": high, "runs": int(len(times)), "deaths": int(ended.sum()),
            "censored_at_limit": int((~ended).sum())}


SERIES_RATES = ("kills", "perfect_kills", "hits_taken", "spawns")


def series_figures(resampler, careers, max_seconds):
    """Per 10 s span of the run, over the runs that lasted into it: the rates per 10 s of play
    (kills, perfect kills, hits taken, spawns), the enemies on the road, the runs still going and
    the share of them that died in the span (a run ended by the time limit is not a death), each with
    its 95 % interval over careers."""
    runs = [run for career in careers for run in runs_of(career)]
    # Past the time limit the bot keeps its hands off until the run ends: those spans would show
    # the end of the bot's play, not the game's difficulty.
    spans = min(max(len(run["detail"]["kills"]) for run in runs), math.ceil(max_seconds / SPAN_SECONDS))
    sums = {key: numpy.zeros((len(careers), spans)) for key in SERIES_RATES + ("enemies_alive", "seconds", "runs",
                                                                                "deaths")}
    for index, career in enumerate(careers):
        for run in runs_of(career):
            detail = run["detail"]
            for span in range(min(spans, len(detail["kills"]))):
                length = min(SPAN_SECONDS, max(0.0, run["duration_s"] - span * SPAN_SECONDS))
                sums["seconds"][index, span] += length
                sums["runs"][index, span] += 1
                for key in SERIES_RATES:
                    sums[key][index, span] += detail[key][span]
                sums["enemies_alive"][index, span] += detail["enemies_alive"][span] * length
                if span == len(detail["kills"]) - 1 and not reached_limit(run, max_seconds):
                    sums["deaths"][index, span] += 1
    statistics = {key: (lambda w, key=key: SPAN_SECONDS * (w @ sums[key]) / (w @ sums["seconds"])) for key in SERIES_RATES}
    statistics["enemies_alive"] = lambda w: (w @ sums["enemies_alive"]) / (w @ sums["seconds"])
    statistics["death_share"] = lambda w: (w @ sums["deaths"]) / (w @ sums["runs"])
    figures = {"start_s": [span * SPAN_SECONDS for span in range(spans)],
               "runs": [int(n) for n in sums["runs"].sum(axis=0)], "deaths": [int(n) for n in sums["deaths"].sum(axis=0)],
               "ci95_low": {}, "ci95_high": {}}
    with numpy.errstate(divide="ignore", invalid="ignore"):
        for key, statistic in statistics.items():
            value = numpy.nan_to_num(statistic(resampler.itself())[0])
            replicates = numpy.sort(numpy.concatenate([statistic(block) for block in resampler.blocks()]), axis=0)
            figures[key] = [rounded(v) for v in value]
            figures["ci95_low"][key] = [rounded(stats.finite(float(stats.percentile_of_sorted(c, stats.LOW))))
                                        for c in replicates.T]
            figures["ci95_high"][key] = [rounded(stats.finite(float(stats.percentile_of_sorted(c, stats.HIGH))))
                                         for c in replicates.T]
    return figures


def json_pointer_set(document, pointer, value):
    """Replaces the value at a JSON pointer (RFC 6901) of a loaded document; False when it has none."""
    parts = [part.replace("~1", "/").replace("~0", "~") for part in pointer.split("/")[1:]]
    node = document
    for index, part in enumerate(parts):
        last = index == len(parts) - 1
        if isinstance(node, list):
            if not part.isdigit() or int(part) >= len(node):
                return False
            part = int(part)
        elif not isinstance(node, dict) or part not in node:
            return False
        if last:
            node[part] = value
            return True
        node = node[part]
    return False


def tuning_catalogue(tuning):
    """The catalogue as the tuning's careers load it: its folder's file with the tuning's own values
    set, so that its names and prices label its figures."""
    folder = tuning["content_dir"] or REPO / "data"
    catalogue = json.loads((folder / "catalogue.json").read_text())
    for given in tuning["overrides"]:
        match = OVERRIDE.match(given)
        if match["file"] == "catalogue.json":
            try:
                json_pointer_set(catalogue, match["pointer"], json.loads(match["value"]))
            except ValueError:
                pass  # the program says what is wrong with it
    return catalogue


def catalogue_things(catalogue):
    """Everything a player can buy, in the catalogue's order: (key, kind, name, price)."""
    things = []
    for category in catalogue["shop"]["categories"]:
        for item in category["items"]:
            if item["price"] > 0:
                things.append((f"item {item['id']}", "item", item["name"], item["price"]))
    for track in catalogue["upgrades"]["tracks"]:
        for step, state in enumerate(track["steps"][1:], start=1):
            things.append((f"upgrade {track['id']} {step}", "upgrade", f"{track['name']} {step}", state["price"]))
    for upgrade in catalogue["upgrades"].get("basicUpgrades", []):
        things.append((f"basic_upgrade {upgrade['id']}", "basic_upgrade", upgrade["name"], upgrade["price"]))
    return things


def purchase_keys(runs):
    """Per run, the keys of what was bought before it (a track's steps numbered in order, from the
    fresh save's first)."""
    steps = {}
    for run in runs:
        keys = []
        for purchase in run["detail"]["purchases"]:
            key = f"{purchase['kind']} {purchase['id']}"
            if purchase["kind"] == "upgrade":
                steps[purchase["id"]] = steps.get(purchase["id"], 0) + 1
                key += f" {steps[purchase['id']]}"
            keys.append(key)
        yield keys


def progression_figures(resampler, careers, things, spend):
    """Runs played until each thing was bought (with --spend: the bot buys the cheapest affordable
    first, as soon as it can) or, without spending, until the saved balance first covered its price."""
    reached = {key: [None] * len(careers) for key, _, _, _ in things}
    bought = {key: 0 for key, _, _, _ in things}  # every purchase of it, a basic upgrade's repeats too
    for index, career in enumerate(careers):
        runs = runs_of(career)
        if spend:
            for number, keys in enumerate(purchase_keys(runs), start=1):
                for key in keys:
                    if key in bought:
                        bought[key] += 1
                    if key in reached and reached[key][index] is None:
                        reached[key][index] = number - 1  # bought before this run: after number - 1 runs
        else:
            for key, _, _, price in things:
                reached[key][index] = next((number for number, run in enumerate(runs, start=1)
                                            if run["balance_after"] >= price), None)
    figures = []
    for key, kind, name, price in things:
        figures.append({"key": key, "kind": kind, "name": name, "price": price, "sessions": len(careers),
                        "reached": sum(1 for value in reached[key] if value is not None),
                        "runs": censored_spread(resampler, reached[key]),
                        "bought_per_career": rounded(bought[key] / len(careers)) if spend and careers else None})
    return figures


def economy_figures(resampler, careers, things, spend):
    """Per career: the balance after each run, the currency earned and spent, and the run after
    which nothing was left to buy (every item and upgrade step, and each basic upgrade as often as
    the save holds it)."""
    longest = max(len(runs_of(career)) for career in careers)
    balances = [[run["balance_after"] for run in runs_of(career)] for career in careers]
    balance = {"p50": [], "ci95_low": [], "ci95_high": [], "careers": []}
    for number in range(longest):
        playing = [index for index, values in enumerate(balances) if len(values) > number]
        values = numpy.array([balances[index][number] for index in playing], dtype=float)
        order = numpy.argsort(values, kind="stable")
        chosen = numpy.array(playing)[order]
        value, interval = stats.estimate(resampler, lambda w, chosen=chosen, ordered=values[order]:
                                         weighted_median_or_nan(ordered, w[:, chosen]))
        balance["p50"].append(value)
        balance["ci95_low"].append(interval[0])
        balance["ci95_high"].append(interval[1])
        balance["careers"].append(len(playing))
    earned = [sum(run["computed_currency"] + run["ad_reward"] for run in runs_of(career)) for career in careers]
    spent = [sum(p["price"] for run in runs_of(career) for p in run["detail"]["purchases"]) for career in careers]
    runs = [len(runs_of(career)) for career in careers]
    figures = {"balance_after": balance}
    for name, totals in (("earned", earned), ("spent", spent)):
        value, interval = stats.estimate(resampler, stats.ratio(totals, [1] * len(careers)))
        figures[f"{name}_per_career"] = {"mean": rounded(value), "ci95": rounded_interval(interval)}
        value, interval = stats.estimate(resampler, stats.ratio(totals, runs))
        figures[f"{name}_per_run"] = {"mean": rounded(value), "ci95": rounded_interval(interval)}
    needed = {key: (MOST_BASIC_UPGRADES if kind == "basic_upgrade" else 1) for key, kind, _, _ in things}
    emptied = []
    for career in careers:
        count = {key: 0 for key in needed}
        after = None
        for number, keys in enumerate(purchase_keys(runs_of(career)), start=1):
            for key in keys:
                if key in count:
                    count[key] += 1
            if spend and needed and all(count[key] >= most for key, most in needed.items()):
                after = number - 1
                break
        emptied.append(after)
    figures["shop_empty_after_runs"] = censored_spread(resampler, emptied)
    figures["shop_empty_careers"] = sum(1 for value in emptied if value is not None)
    return figures


def weighted_median_or_nan(ordered, weights):
    """The median of each row of weights; NaN for a row that draws none of the values."""
    drawn = weights.sum(axis=1) > 0
    medians = stats.weighted_percentile(ordered, numpy.where(drawn[:, None], weights, 1), MEDIAN).astype(float)
    return numpy.where(drawn, medians, numpy.nan)


def skill_figures(resampler, careers, things, spend, max_seconds):
    runs = [run for career in careers for run in runs_of(career)]
    figures = {"sessions": len(careers), "runs": len(runs)}
    figures["table"] = {}
    for key, _, statistic, _, _ in table_statistics(careers, max_seconds):
        value, interval = stats.estimate(resampler, statistic)
        figures["table"][key] = {"value": rounded(value), "ci95": rounded_interval(interval)}
    for key in FIGURES:
        figures[key] = spread(resampler, careers, key)
    parts = [payout_parts(run) for run in runs]
    total = sum(run["computed_currency"] for run in runs)
    figures["payout"] = {
        "total": total,
        "from_score": rounded(sum(score for score, _ in parts) / total if total else 0.0),
        "from_duration": rounded(sum(duration for _, duration in parts) / total if total else 0.0),
        "formula_mismatches": sum(1 for run, (score, duration) in zip(runs, parts)
                                  if run["computed_currency"] != truncate(score + duration)),
    }
    figures["perfect_share"] = rounded(sum(run["perfect_kills"] for run in runs) / max(1, sum(run["kills"] for run in runs)))
    figures["capped_runs"] = sum(1 for run in runs if reached_limit(run, max_seconds))
    figures["tutorial_runs"] = sum(1 for run in runs if run["tutorial_shown"])
    figures["survival"] = survival_figures(resampler, careers, max_seconds)
    figures["series"] = series_figures(resampler, careers, max_seconds)
    figures["progression"] = progression_figures(resampler, careers, things, spend)
    figures["economy"] = economy_figures(resampler, careers, things, spend)
    return figures


def difference_figures(resampler, base, other, max_seconds):
    """Each table figure of `other` less that of `base`, over the same careers, with its 95 % interval
    and whether the interval holds 0 (the difference is within the noise of the study)."""
    differences = {}
    for (key, _, first, _, _), (_, _, second, _, _) in zip(table_statistics(other, max_seconds),
                                                          table_statistics(base, max_seconds)):
        value, interval = stats.difference(resampler, first, second)
        differences[key] = {"difference": rounded(value), "ci95": rounded_interval(interval),
                            "within_noise": stats.within_noise(interval)}
    return differences


def careers_of(sessions, tuning, skill):
    return sorted((s for s in sessions if s["tuning"] is tuning and s["skill"] == skill), key=lambda s: s["number"])


def make_summary(arguments, tunings, sessions, session_runs):
    max_seconds = arguments.max_seconds if arguments.max_seconds is not None else DEFAULT_MAX_SECONDS
    summary = {
        "study": {"runs_per_skill": arguments.runs, "skills": arguments.skills, "spend": arguments.spend,
                  "session_runs": session_runs, "max_seconds": max_seconds, "first_seed": arguments.seed,
                  "span_s": SPAN_SECONDS, "overrides": arguments.overrides, "buying": arguments.buy or "cheapest",
                  "skill_measures": {skill: {"reaction_s": skill_measure(skill)[0], "accuracy": skill_measure(skill)[1]}
                                     for skill in arguments.skills},
                  "intervals": f"95 % percentile bootstrap over careers, {stats.RESAMPLES} resamples"},
        "tunings": [],
    }
    if arguments.sweep:
        file, pointer, values = arguments.sweep
        summary["study"]["sweep"] = {"file": file, "pointer": pointer, "values": values}
    resamplers = {skill: stats.Resampler(len(careers_of(sessions, tunings[0], skill)),
                                         f"seed {arguments.seed} {skill}") for skill in arguments.skills}
    for tuning in tunings:
        things = catalogue_things(tuning_catalogue(tuning))
        entry = {"name": tuning["name"], "label": tuning["label"],
                 "content_dir": str(tuning["content_dir"]) if tuning["content_dir"] else None,
                 "overrides": tuning["overrides"], "skills": {}}
        if "sweep_value" in tuning:
            entry["sweep_value"] = tuning["sweep_value"]
        for skill in arguments.skills:
            careers = careers_of(sessions, tuning, skill)
            entry["skills"][skill] = skill_figures(resamplers[skill], careers, things, arguments.spend, max_seconds)
            if tuning is not tunings[0] and not arguments.sweep:
                entry["skills"][skill]["difference_from_first"] = difference_figures(
                    resamplers[skill], careers_of(sessions, tunings[0], skill), careers, max_seconds)
        summary["tunings"].append(entry)
    return summary


def merged_reports(tunings, sessions, arguments):
    merged = {"skills": arguments.skills, "tunings": []}
    for tuning in tunings:
        entry = {"name": tuning["name"], "label": tuning["label"], "skills": {}}
        for skill in arguments.skills:
            entry["skills"][skill] = [{"session": s["number"], "seed": s["seed"], "report": s["report"]}
                                      for s in careers_of(sessions, tuning, skill)]
        merged["tunings"].append(entry)
    return merged


# ---------------------------------------------------------------------------------------------
# The plots


def compact_axis(axis):
    """Few ticks on a value axis, large numbers in thousands ("175k"), so that labels never run together."""
    import matplotlib.ticker
    axis.set_major_locator(matplotlib.ticker.MaxNLocator(6))
    axis.set_major_formatter(matplotlib.ticker.FuncFormatter(
        lambda value, _: f"{value / 1000:g}k" if abs(value) >= 10000 else f"{value:g}"))


def mark_time_limit(axis, max_seconds):
    axis.axvline(max_seconds, color="grey", linewidth=1, linestyle=":")
    axis.text(max_seconds, 0.97, " time limit", color="grey", fontsize=8, transform=axis.get_xaxis_transform(),
              va="top")


def pyplot():
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot
    matplotlib.pyplot.rcParams.update({"font.size": 10, "axes.grid": True, "grid.alpha": 0.3, "figure.dpi": 100})
    return matplotlib.pyplot


def style(index):
    return TUNING_STYLES[index % len(TUNING_STYLES)]


def with_tuning(text, tuning, tunings):
    return text + (f", {tuning['label']}" if len(tunings) > 1 else "")


def skill_runs(sessions, tuning, skill, key):
    return [run[key] for s in sessions if s["tuning"] is tuning and s["skill"] == skill for run in s["report"]["runs"]]


def interval_text(interval, form="{:,.0f}"):
    low, high = interval
    return f"{'?' if low is None else form.format(low)} to {'?' if high is None else form.format(high)}"


def distribution_plot(plt, path, sessions, summary, tunings, skills, key, label, max_seconds=None):
    """One panel per skill: the histogram of one figure of the runs, every tuning drawn over the other,
    the median as a line and its 95 % interval as a band (with `max_seconds`, the time limit is marked)."""
    figure, axes = plt.subplots(1, len(skills), figsize=(4.2 * len(skills), 3.6), squeeze=False)
    for axis, skill in zip(axes[0], skills):
        values = [numpy.asarray(skill_runs(sessions, tuning, skill, key), dtype=float) for tuning in tunings]
        low = min(v.min() for v in values)
        high = max(v.max() for v in values)
        bins = numpy.linspace(low, high if high > low else low + 1.0, 31)
        for index, (tuning, data) in enumerate(zip(tunings, values)):
            figures = summary["tunings"][index]["skills"][skill][key]
            alpha = 0.45 if index == 0 else 0.9
            axis.hist(data, bins=bins, histtype="stepfilled" if index == 0 else "step", linewidth=1.8,
                      linestyle=style(index), color=skill_colour(skill, skills), alpha=alpha,
                      label=f"{tuning['label']}: median {figures['p50']:,.0f} ({interval_text(figures['p50_ci95'])})")
            axis.axvline(figures["p50"], color="black", linestyle=style(index), linewidth=1)
            ends = figures["p50_ci95"]
            if None not in ends:
                axis.axvspan(ends[0], ends[1], color="black", alpha=0.12, linewidth=0)
        if max_seconds is not None and low <= max_seconds <= high:
            mark_time_limit(axis, max_seconds)
        compact_axis(axis.xaxis)
        axis.set_title(f"{skill} bot ({len(values[0])} runs)")
        axis.set_xlabel(label)
        axis.set_ylabel("runs")
        axis.legend(fontsize=7)
    figure.tight_layout()
    figure.savefig(path)
    plt.close(figure)


def time_plot(plt, path, summary, skills, panels):
    """Panels of per-span figures against the time into the run, one line per skill and tuning, its
    95 % interval as a band."""
    figure, axes = plt.subplots(1, len(panels), figsize=(5.6 * len(panels), 3.9), squeeze=False)
    for axis, (key, title, ylabel) in zip(axes[0], panels):
        for index, tuning in enumerate(summary["tunings"]):
            for skill in skills:
                series = tuning["skills"][skill]["series"]
                # A span that few runs reached says little: it is drawn only with 5 runs or more, or
                # with a tenth of the skill's runs when there are fewer than 50.
                least = min(5, max(1, tuning["skills"][skill]["runs"] // 10))
                points = [(start + SPAN_SECONDS / 2, value, low, high) for start, value, low, high, runs in
                          zip(series["start_s"], series[key], series["ci95_low"][key], series["ci95_high"][key],
                              series["runs"]) if runs >= least]
                if not points:
                    continue
                axis.plot([p[0] for p in points], [p[1] for p in points], linestyle=style(index), marker="o",
                          markersize=2.5, color=skill_colour(skill, skills), label=with_tuning(skill, tuning, summary["tunings"]))
                band = [p for p in points if p[2] is not None and p[3] is not None]
                axis.fill_between([p[0] for p in band], [p[2] for p in band], [p[3] for p in band],
                                  color=skill_colour(skill, skills), alpha=0.12, linewidth=0)
        axis.set_title(title)
        axis.set_xlabel("time into the run (s)")
        axis.set_ylabel(ylabel)
        axis.set_ylim(bottom=0)
        axis.legend(fontsize=8)
    figure.tight_layout()
    figure.savefig(path)
    plt.close(figure)


def survival_plot(plt, path, summary, skills):
    """Kaplan-Meier curves up to the time limit, with their 95 % bands; a run stopped by the limit
    is still going there, so a curve ends at the limit at the share that reached it."""
    figure, axis = plt.subplots(figsize=(7.5, 4.2))
    limit = summary["study"]["max_seconds"]
    tunings = summary["tunings"]
    for index, tuning in enumerate(tunings):
        for skill in skills:
            survival = tuning["skills"][skill]["survival"]
            times = [0.0] + survival["time_s"] + [limit]
            alive = [1.0] + survival["still_going"] + [survival["still_going"][-1] if survival["still_going"] else 1.0]
            axis.step(times, [a * 100.0 for a in alive], where="post", linestyle=style(index),
                      color=skill_colour(skill, skills), label=with_tuning(f"{skill} ({survival['censored_at_limit']} of "
                                                                    f"{survival['runs']} reached the limit)",
                                                                    tuning, tunings))
            if survival["time_s"]:
                low = [1.0] + survival["ci95_low"] + survival["ci95_low"][-1:]
                high = [1.0] + survival["ci95_high"] + survival["ci95_high"][-1:]
                axis.fill_between(times, [v * 100.0 for v in low], [v * 100.0 for v in high], step="post",
                                  color=skill_colour(skill, skills), alpha=0.12, linewidth=0)
    mark_time_limit(axis, limit)
    axis.set_xlim(0, limit * 1.02)
    axis.set_title("Runs still going (Kaplan-Meier; runs that reached the limit are censored there)")
    axis.set_xlabel("time into the run (s)")
    axis.set_ylabel("% of runs")
    axis.set_ylim(0, 102)
    axis.legend(fontsize=8)
    figure.tight_layout()
    figure.savefig(path)
    plt.close(figure)


def payout_share_plot(plt, path, summary, skills):
    tunings = summary["tunings"]
    figure, (share_axis, mean_axis) = plt.subplots(1, 2, figsize=(11, 4.4))
    width = 0.8 / len(tunings)
    positions = numpy.arange(len(skills))
    for index, tuning in enumerate(tunings):
        offset = positions + (index - (len(tunings) - 1) / 2) * width
        figures = [tuning["skills"][skill] for skill in skills]
        length = [f["table"]["payout_from_length"] for f in figures]
        score = [f["payout"]["from_score"] * 100 for f in figures]
        duration = [f["payout"]["from_duration"] * 100 for f in figures]
        hatch = TUNING_HATCHES[index % len(TUNING_HATCHES)]
        share_axis.bar(offset, score, width, color="#ff7f0e", hatch=hatch, edgecolor="black",
                       label=with_tuning("from the score", tuning, tunings))
        share_axis.bar(offset, duration, width, bottom=score, color="#9467bd", hatch=hatch, edgecolor="black",
                       label=with_tuning("from the run's length", tuning, tunings))
        errors = [[max(0.0, (e["value"] - (e["ci95"][0] if e["ci95"][0] is not None else e["value"])) * 100) for e in length],
                  [max(0.0, ((e["ci95"][1] if e["ci95"][1] is not None else e["value"]) - e["value"]) * 100) for e in length]]
        share_axis.errorbar(offset, score, yerr=errors[::-1], fmt="none", ecolor="black", capsize=3)
        for x, value in zip(offset, score):
            share_axis.text(x, value + 1.5, f"{value:.0f} %", ha="center", va="bottom", fontsize=8, color="white",
                            bbox={"facecolor": "#ff7f0e", "edgecolor": "none", "pad": 1.5})
        means = [f["computed_currency"]["mean"] for f in figures]
        ends = [f["computed_currency"]["mean_ci95"] for f in figures]
        errors = [[m - (e[0] if e[0] is not None else m) for m, e in zip(means, ends)],
                  [(e[1] if e[1] is not None else m) - m for m, e in zip(means, ends)]]
        mean_axis.bar(offset, means, width, color=[skill_colour(skill, skills) for skill in skills], hatch=hatch,
                      edgecolor="black", label=tuning["label"], yerr=errors, capsize=3)
        for x, value in zip(offset, means):
            mean_axis.text(x, value, f"{value:,.0f}", ha="center", va="bottom", fontsize=8)
    for axis in (share_axis, mean_axis):
        axis.set_xticks(positions, [f"{skill} bot" for skill in skills])
    share_axis.set_title("Where the payout comes from")
    share_axis.set_ylabel("% of all currency paid")
    share_axis.set_ylim(0, 100)
    share_axis.legend(fontsize=8, loc="upper center", bbox_to_anchor=(0.5, -0.1), ncol=2)
    mean_axis.set_title("Mean payout of a run")
    mean_axis.set_ylabel("currency")
    compact_axis(mean_axis.yaxis)
    mean_axis.margins(y=0.12)
    if len(tunings) > 1:
        mean_axis.legend(fontsize=8)
    figure.tight_layout()
    figure.savefig(path)
    plt.close(figure)


def thing_label(entries):
    """A thing's name and price as each tuning has it: "Extra Heart (9000)", or "(9000 / 4500)" when
    the tunings price it differently."""
    first = entries[0]
    prices = [entry["price"] for entry in entries]
    price = f"{prices[0]}" if len(set(prices)) == 1 else " / ".join(map(str, prices))
    again = [entry["bought_per_career"] for entry in entries
             if entry["kind"] == "basic_upgrade" and entry["bought_per_career"] is not None]
    # A basic upgrade can be bought again and again: how often a career did is worth seeing.
    return f"{first['name']} ({price}" + (f", {' / '.join(f'{a:g}' for a in again)} a career)" if again else ")")


def progression_plot(plt, path, summary, skills):
    """One panel per skill: for each thing to buy (by price), the runs until it was bought or
    affordable: the median as a dot with its 95 % interval, the 10th to 90th percentile as a bar; an
    arrow when it was out of reach of most careers. Each tuning's names and prices label its rows."""
    import matplotlib.ticker
    tunings = summary["tunings"]
    keys = []
    for tuning in tunings:
        for entry in tuning["skills"][skills[0]]["progression"]:
            if entry["key"] not in keys:
                keys.append(entry["key"])
    first_price = {}
    for tuning in reversed(tunings):
        first_price.update({entry["key"]: entry["price"] for entry in tuning["skills"][skills[0]]["progression"]})
    order = sorted(keys, key=lambda key: (first_price[key], keys.index(key)))
    height = max(4.0, 0.32 * len(order) + 1.6)
    figure, axes = plt.subplots(1, len(skills), figsize=(6.0 * len(skills), height), squeeze=False)
    session_runs = summary["study"]["session_runs"]
    for axis, skill in zip(axes[0], skills):
        rows = [{entry["key"]: entry for entry in tuning["skills"][skill]["progression"]} for tuning in tunings]
        for index, tuning in enumerate(tunings):
            offset = (index - (len(tunings) - 1) / 2) * (0.7 / len(tunings))
            for y, key in enumerate(order):
                entry = rows[index].get(key)
                if not entry:
                    continue
                runs = entry["runs"]
                low = runs["p10"] if runs["p10"] is not None else session_runs
                high = runs["p90"] if runs["p90"] is not None else session_runs
                axis.plot([low, high], [y + offset] * 2, color=skill_colour(skill, skills), linestyle=style(index),
                          linewidth=2, alpha=0.6)
                face = skill_colour(skill, skills) if index == 0 else "white"
                if runs["p50"] is not None:
                    ends = runs["p50_ci95"]
                    upper = ends[1] if ends[1] is not None else session_runs
                    axis.plot([ends[0] if ends[0] is not None else runs["p50"], upper], [y + offset] * 2,
                              color="black", linewidth=4, alpha=0.35, solid_capstyle="butt")
                    axis.plot(runs["p50"], y + offset, "o", color=skill_colour(skill, skills), markerfacecolor=face)
                else:
                    axis.plot(session_runs, y + offset, ">", color=skill_colour(skill, skills), markerfacecolor=face)
        labels = [thing_label([row[key] for row in rows if key in row]) for key in order]
        axis.set_yticks(range(len(order)), labels)
        axis.tick_params(axis="y", labelleft=True)
        axis.set_xlim(0, session_runs + 1)
        axis.xaxis.set_major_locator(matplotlib.ticker.MaxNLocator(integer=True))
        axis.set_xlabel("runs played before it")
        axis.set_title(f"{skill} bot")
    if len(tunings) > 1:
        for index, tuning in enumerate(tunings):
            axes[0][0].plot([], [], color="black", linestyle=style(index),
                            label=f"{tuning['label']} ({'filled' if index == 0 else 'open'})")
        axes[0][0].legend(fontsize=8, loc="lower right")
    figure.tight_layout()
    figure.savefig(path)
    plt.close(figure)


def economy_plot(plt, path, summary, skills):
    """The balance after each run of a career (median of the careers, 95 % band), and the currency a
    career earned against what it spent."""
    tunings = summary["tunings"]
    figure, (balance_axis, totals_axis) = plt.subplots(1, 2, figsize=(11, 4.2))
    for index, tuning in enumerate(tunings):
        for skill in skills:
            balance = tuning["skills"][skill]["economy"]["balance_after"]
            runs = list(range(1, len(balance["p50"]) + 1))
            balance_axis.plot(runs, balance["p50"], linestyle=style(index), marker="o", markersize=2.5,
                              color=skill_colour(skill, skills), label=with_tuning(skill, tuning, tunings))
            band = [(r, low, high) for r, low, high in zip(runs, balance["ci95_low"], balance["ci95_high"])
                    if low is not None and high is not None]
            balance_axis.fill_between([b[0] for b in band], [b[1] for b in band], [b[2] for b in band],
                                      color=skill_colour(skill, skills), alpha=0.12, linewidth=0)
    width = 0.8 / (2 * len(tunings))
    positions = numpy.arange(len(skills))
    for index, tuning in enumerate(tunings):
        for part, (name, colour) in enumerate((("earned", "#9467bd"), ("spent", "#8c564b"))):
            offset = positions + (2 * index + part - (2 * len(tunings) - 1) / 2) * width
            entries = [tuning["skills"][skill]["economy"][f"{name}_per_career"] for skill in skills]
            means = [e["mean"] for e in entries]
            errors = [[m - (e["ci95"][0] if e["ci95"][0] is not None else m) for m, e in zip(means, entries)],
                      [(e["ci95"][1] if e["ci95"][1] is not None else m) - m for m, e in zip(means, entries)]]
            totals_axis.bar(offset, means, width, color=colour, hatch=TUNING_HATCHES[index % len(TUNING_HATCHES)],
                            edgecolor="black", yerr=errors, capsize=3, label=with_tuning(name, tuning, tunings))
    totals_axis.set_xticks(positions, [f"{skill} bot" for skill in skills])
    balance_axis.set_title("Balance after each run (median career)")
    balance_axis.set_xlabel("run of the career")
    balance_axis.set_ylabel("currency")
    compact_axis(balance_axis.yaxis)
    balance_axis.legend(fontsize=8)
    totals_axis.set_title("Currency earned and spent in a career (mean)")
    totals_axis.set_ylabel("currency")
    compact_axis(totals_axis.yaxis)
    totals_axis.legend(fontsize=8)
    figure.tight_layout()
    figure.savefig(path)
    plt.close(figure)


def sweep_plot(plt, path, summary, skills):
    """One panel per table figure: its value against the swept value, one line per skill, with the
    95 % interval of each point."""
    sweep = summary["study"]["sweep"]
    values = sweep["values"]
    try:
        positions = [float(json.loads(value)) for value in values]
        ticks = None
    except (ValueError, TypeError):
        positions, ticks = list(range(len(values))), values
    tunings = summary["tunings"]
    figure, axes = plt.subplots(2, 4, figsize=(17, 7.5), squeeze=False)
    rows = [(key, heading, form, share) for key, heading, _, form, share in table_statistics([], 1.0)]
    for axis, (key, heading, form, share) in zip(axes.flat, rows):
        for skill in skills:
            entries = [tuning["skills"][skill]["table"][key] for tuning in tunings]
            scale = 100.0 if share else 1.0
            middle = [e["value"] * scale if e["value"] is not None else numpy.nan for e in entries]
            low = [m - e["ci95"][0] * scale if e["ci95"][0] is not None else 0.0 for m, e in zip(middle, entries)]
            high = [e["ci95"][1] * scale - m if e["ci95"][1] is not None else 0.0 for m, e in zip(middle, entries)]
            axis.errorbar(positions, middle, yerr=[low, high], marker="o", markersize=3, capsize=3,
                          color=skill_colour(skill, skills), label=f"{skill} bot")
        axis.set_title(heading + (" (%)" if share else ""))
        axis.set_xlabel(f"{sweep['file']}:{sweep['pointer']}", fontsize=8)
        if ticks:
            axis.set_xticks(positions, ticks)
        compact_axis(axis.yaxis)
        axis.legend(fontsize=7)
    figure.tight_layout()
    figure.savefig(path)
    plt.close(figure)


def draw_plots(out, summary, sessions, tunings, skills):
    """Writes every plot; returns (file, title, caption) in the page's order."""
    plt = pyplot()
    spend = summary["study"]["spend"]
    plots = []

    def add(name, title, caption, draw):
        draw(out / name)
        plots.append((name, title, caption))

    if "sweep" in summary["study"]:
        add("sweep.png", "Every figure against the swept value",
            "Each figure of the table for each value of the sweep, per skill, with its 95 % interval: where the "
            "intervals of two values overlap, the study cannot tell them apart.",
            lambda p: sweep_plot(plt, p, summary, skills))
    add("run_length.png", "Run length",
        "How long runs last for each skill, the median as a line and its 95 % interval as a grey band: a pile "
        "at the time limit means that skill never dies; a pile of short runs means the opening is too hard.",
        lambda p: distribution_plot(plt, p, sessions, summary, tunings, skills, "duration_s", "run length (s)",
                                    summary["study"]["max_seconds"]))
    add("survival.png", "Runs still going",
        "The share of runs still alive at each moment (Kaplan-Meier: a run the time limit stopped counts as "
        "alive up to it, not as a death), with its 95 % band: where a curve drops steeply, the game has "
        "become too hard for that skill.",
        lambda p: survival_plot(plt, p, summary, skills))
    add("score.png", "Score",
        "The final score of a run for each skill, with the median's 95 % interval: the gap between the "
        "skills is what timing is worth.",
        lambda p: distribution_plot(plt, p, sessions, summary, tunings, skills, "score", "score"))
    add("payout.png", "Payout",
        "The currency one run pays (score plus half the squared seconds): divide a price by the median "
        "to see how many runs it costs.",
        lambda p: distribution_plot(plt, p, sessions, summary, tunings, skills, "computed_currency", "currency paid"))
    add("payout_share.png", "Payout sources",
        "How much of the currency comes from the score and how much from the run's length (with 95 % "
        "intervals): when length dominates, surviving matters more than striking well.",
        lambda p: payout_share_plot(plt, p, summary, skills))
    # The figures against the time into the run: (file, title, caption, panels (key, title, axis label)).
    time_plots = [
        ("kills_over_time.png", "Kills over the run",
         "Kills and perfect kills per 10 s of play among the runs still going, with 95 % bands: a dip while "
         "the spawns still rise is where the bot can no longer keep up.",
         [("kills", "Kills per 10 s", "kills"), ("perfect_kills", "Perfect kills per 10 s", "perfect kills")]),
        ("hits_over_time.png", "Hits and deaths over the run",
         "Hits taken per 10 s and the share of the runs still going that die in each 10 s, with 95 % bands: "
         "the peaks are where the game gets hard.",
         [("hits_taken", "Hits taken per 10 s", "hits"),
          ("death_share", "Deaths per 10 s", "share of the runs still going that die")]),
        ("spawns_over_time.png", "Spawns and enemies on the road",
         "The spawn curves as played: enemies sent per 10 s and enemies on the road at once; compare the "
         "tunings here after a change of spawning.json.",
         [("spawns", "Enemies sent per 10 s", "enemies"), ("enemies_alive", "Enemies on the road", "enemies (mean)")]),
    ]
    for name, title, caption, panels in time_plots:
        add(name, title, caption, lambda p, panels=panels: time_plot(plt, p, summary, skills, panels))
    add("progression.png", "Progression pace",
        ("Runs played until the bot bought each thing, cheapest affordable first (dot: median career, with "
         "its 95 % interval in grey; bar: 10th to 90th percentile; arrow: most careers never got there)." if spend else
         "Runs played until the saved balance first covered each price, nothing else bought (dot: median "
         "career, with its 95 % interval in grey; bar: 10th to 90th percentile; arrow: most careers never "
         "got there)."),
        lambda p: progression_plot(plt, p, summary, skills))
    add("economy.png", "A career's currency",
        "The balance after each run of a career and what a career earned against what it spent: a balance "
        "that only grows means nothing is left worth buying.",
        lambda p: economy_plot(plt, p, summary, skills))
    return plots


# ---------------------------------------------------------------------------------------------
# The page


def written(form, value, share):
    return "?" if value is None else form.format(value)


def with_interval(form, entry, share):
    """"34.0 s (31.0 s to 38.5 s)": the figure and its 95 % interval."""
    low, high = entry["ci95"]
    return f"{written(form, entry['value'], share)} ({written(form, low, share)} to {written(form, high, share)})"


def difference_text(form, entry, share):
    def signed(value):
        if value is None:
            return "?"
        text = form.format(abs(value)) if not share else f"{abs(value) * 100:.1f} points"
        return ("−" if value < 0 else "+") + text
    low, high = entry["ci95"]
    verdict = "within noise" if entry["within_noise"] else "a real difference"
    return f"{signed(entry['difference'])} ({signed(low)} to {signed(high)}): {verdict}"


def skill_text(summary, skill):
    """The skill and its measure: "poor (reacts in up to 0.6 s, taps 90 %)"."""
    measure = summary["study"]["skill_measures"][skill]
    return f"{skill} (reacts in up to {measure['reaction_s']:g} s, taps {measure['accuracy']:.0%})"


def table_rows(summary, skills):
    tunings = summary["tunings"]
    sweep = "sweep" in summary["study"]
    headings = [(key, heading, form, share) for key, heading, _, form, share in table_statistics([], 1.0)]
    rows = []
    for tuning in tunings:
        for skill in skills:
            figures = tuning["skills"][skill]
            cells = ([tuning["label"]] if len(tunings) > 1 else []) + [skill_text(summary, skill), f"{figures['runs']}"]
            cells += [with_interval(form, figures["table"][key], share) for key, _, form, share in headings]
            rows.append(cells)
    heads = (["value" if sweep else "tuning"] if len(tunings) > 1 else []) + ["bot", "runs"] + \
        [heading for _, heading, _, _ in headings]
    differences = []
    for tuning in tunings[1:]:
        for skill in skills:
            for key, heading, form, share in headings:
                entry = tuning["skills"][skill].get("difference_from_first", {}).get(key)
                if entry:
                    differences.append([tuning["label"], skill, heading,
                                        written(form, tunings[0]["skills"][skill]["table"][key]["value"], share),
                                        written(form, tuning["skills"][skill]["table"][key]["value"], share),
                                        difference_text(form, entry, share)])
    careers = []
    for tuning in tunings:
        for skill in skills:
            economy = tuning["skills"][skill]["economy"]
            empty = economy["shop_empty_after_runs"]
            careers.append(([tuning["label"]] if len(tunings) > 1 else []) + [
                skill, f"{tuning['skills'][skill]['sessions']}",
                with_interval("{:,.0f}", {"value": economy["earned_per_career"]["mean"],
                                          "ci95": economy["earned_per_career"]["ci95"]}, False),
                with_interval("{:,.0f}", {"value": economy["spent_per_career"]["mean"],
                                          "ci95": economy["spent_per_career"]["ci95"]}, False),
                f"{economy['shop_empty_careers']} of {tuning['skills'][skill]['sessions']}"
                + ("" if empty["p50"] is None else f", median after {empty['p50']:.0f} runs")])
    career_heads = (["value" if sweep else "tuning"] if len(tunings) > 1 else []) + \
        ["bot", "careers", "earned in a career", "spent in a career", "careers that bought everything"]
    return heads, rows, differences, career_heads, careers


def html_table(heads, rows):
    return ("<table><tr>" + "".join(f"<th>{html.escape(h)}</th>" for h in heads) + "</tr>\n"
            + "\n".join("<tr>" + "".join(f"<td>{html.escape(cell)}</td>" for cell in row) + "</tr>" for row in rows)
            + "\n</table>")


def write_page(out, summary, plots, elapsed, where):
    tunings = summary["tunings"]
    skills = summary["study"]["skills"]
    heads, rows, differences, career_heads, careers = table_rows(summary, skills)
    study = summary["study"]
    said = (f"{study['runs_per_skill']} runs per skill in careers of {study['session_runs']} runs, each from a fresh save"
            f"{', the bot spending between runs (' + study['buying'] + ')' if study['spend'] else ''}; runs end at {study['max_seconds']:g} s "
            f"at the latest; seeds from {study['first_seed']}"
            + (f"; every career with {', '.join(study['overrides'])}" if study["overrides"] else "")
            + f". Played {where} in {format_duration(elapsed)}. In brackets: the 95 % interval of each figure "
            f"({study['intervals']}).")
    if "sweep" in study:
        tuning_text = (f"Swept: {html.escape(study['sweep']['file'])}:{html.escape(study['sweep']['pointer'])} = "
                       f"{html.escape(', '.join(study['sweep']['values']))}.")
    else:
        tuning_text = "Tunings: " + ", ".join(
            f"{html.escape(t['label'])} ({html.escape(t['content_dir'] or 'the game’s own data')})" for t in tunings) + \
            ("; the first is drawn solid, the others dashed, dotted or open." if len(tunings) > 1 else ".")
    difference_html = ""
    if differences:
        difference_html = (f"<h2>Against {html.escape(tunings[0]['label'])}</h2>\n<p>Each figure less the same "
                           "figure of the first tuning, over the same careers (the same seeds): a difference whose "
                           "interval holds 0 is within the noise of this many runs.</p>\n"
                           + html_table(["tuning", "bot", "figure", tunings[0]["label"], "this tuning",
                                         "difference (95 % interval)"], differences))
    figures_html = "\n".join(
        f'<figure><h2>{html.escape(title)}</h2><img src="{name}" alt="{html.escape(title)}">'
        f"<figcaption>{html.escape(caption)}</figcaption></figure>" for name, title, caption in plots)
    page = f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Bladewood balance study</title>
<style>
body {{ font-family: sans-serif; margin: 2em auto; max-width: 1400px; color: #222; }}
table {{ border-collapse: collapse; margin: 1em 0; }}
td, th {{ border: 1px solid #ccc; padding: 0.3em 0.7em; text-align: right; }}
th {{ background: #f0f0f0; }}
figure {{ margin: 2em 0; }} img {{ max-width: 100%; }}
figcaption {{ font-size: 1.05em; margin-top: 0.4em; color: #333; }}
</style></head><body>
<h1>Bladewood balance study</h1>
<p>{html.escape(said)}</p>
<p>{tuning_text}</p>
{html_table(heads, rows)}
{difference_html}
<h2>Careers</h2>
{html_table(career_heads, careers)}
<p>The figures: <a href="summary.json">summary.json</a>; every run: <a href="runs.json">runs.json</a>.</p>
{figures_html}
</body></html>
"""
    (out / "index.html").write_text(page)


def write_json(path, value):
    path.write_text(json.dumps(value, indent=2, sort_keys=False) + "\n")


def main(argv=None):
    arguments = parse_arguments(sys.argv[1:] if argv is None else argv)
    cluster = None
    try:
        program = find_program(arguments.bladewood)
        tunings = tuning_list(arguments)
        prepare_out(arguments.out)
        arguments.out = arguments.out.resolve()
        if arguments.dask:
            cluster = Cluster(arguments.dask)
        slots = cluster.slots if cluster else arguments.jobs
        session_runs = career_length(arguments, tunings, slots)
        sessions = plan_sessions(arguments, tunings, session_runs)
        started = time.monotonic()
        if cluster:
            cluster.play(program, sessions, arguments)
            where = f"on a Dask cluster of {slots} workers"
        else:
            play_sessions(program, sessions, arguments)
            where = f"by {arguments.jobs} processes"
        elapsed = time.monotonic() - started
        read_reports(sessions)
        write_json(arguments.out / "runs.json", merged_reports(tunings, sessions, arguments))
        summary = make_summary(arguments, tunings, sessions, session_runs)
        write_json(arguments.out / "summary.json", summary)
        plots = draw_plots(arguments.out, summary, sessions, tunings, arguments.skills)
        write_page(arguments.out, summary, plots, elapsed, where)
    except StudyError as error:
        print(f"balance: {error}", file=sys.stderr)
        return 1
    except KeyboardInterrupt:
        print("balance: stopped; the study is incomplete", file=sys.stderr)
        return 128 + signal.SIGINT
    finally:
        if cluster:
            cluster.close()
    runs = sum(session["runs"] for session in sessions)
    print(f"balance: {runs} runs in {format_duration(elapsed)} {where}; open {arguments.out / 'index.html'}",
          file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
