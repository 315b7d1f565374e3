#!/usr/bin/python3
"""Balance studies of Bladewood: many headless bot sessions on every core, merged into the figures
and plots a designer reads to tune the spawn curves, the scoring table and the prices.

    scripts/balance.py --runs N [--skills poor,good,perfect] [--jobs J] [--spend] [--content-dir DIR]
                       [--compare OTHER_CONTENT_DIR] [--session-runs S] [--max-seconds T] [--seed S]
                       [--bladewood PROGRAM] --out DIR

The N runs of each skill are played as sessions of S runs (the last one shorter), each session a
player's career: a fresh data folder, its own seed (S + the session's number), one
`bladewood --headless --autoplay=SKILL --report-detail` process. J processes run at once. The
sessions and their seeds depend on the arguments only, never on J or on the order in which sessions
finish, so the same arguments give the same study (summary.json), byte for byte.

DIR receives: sessions/ (each session's data folder and report), runs.json (every report, merged),
summary.json (the figures), index.html and the PNG plots beside it. With --compare, the same
sessions (same seeds) are played on a second content folder and every plot draws both tunings.
"""

import argparse
import concurrent.futures
import html
import json
import math
import os
import shutil
import signal
import subprocess
import sys
import threading
import time
from pathlib import Path

import numpy

SKILLS = ("poor", "good", "perfect")
SKILL_COLOURS = {"poor": "#d62728", "good": "#1f77b4", "perfect": "#2ca02c"}
TUNING_STYLES = ("-", "--")  # the first tuning solid, the compared one dashed
TUNING_ALPHAS = (0.45, 0.9)
DEFAULT_SESSION_RUNS = 50
DEFAULT_MAX_SECONDS = 300.0  # the game's own time limit of a bot run
MARKER = ".balance-study"  # names a folder this script made, which it may write over
REPO = Path(__file__).resolve().parent.parent
SPAN_SECONDS = 10.0
FIGURES = ("duration_s", "score", "computed_currency", "kills", "perfect_kills", "misses", "hits_taken",
           "gained_currency")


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


def skill_list(text):
    skills = [word.strip() for word in text.split(",") if word.strip()]
    unknown = [skill for skill in skills if skill not in SKILLS]
    if not skills or unknown:
        raise argparse.ArgumentTypeError(f"'{text}' names no skill or an unknown one: use {','.join(SKILLS)}")
    if len(set(skills)) != len(skills):
        raise argparse.ArgumentTypeError(f"'{text}' names a skill twice")
    return skills


def parse_arguments(argv):
    parser = argparse.ArgumentParser(
        prog="balance.py", description="Plays many bot runs of bladewood and draws the plots a designer reads.")
    parser.add_argument("--runs", type=positive_int, required=True, help="runs per skill (and per tuning)")
    parser.add_argument("--skills", type=skill_list, default=list(SKILLS), help="poor,good,perfect (default: all three)")
    parser.add_argument("--jobs", type=positive_int, default=os.cpu_count() or 1,
                        help="sessions played at once (default: one per core)")
    parser.add_argument("--spend", action="store_true", help="the bot buys between runs, cheapest affordable first")
    parser.add_argument("--content-dir", type=Path, help="the data folder to study (default: the game's own)")
    parser.add_argument("--compare", type=Path, metavar="OTHER_CONTENT_DIR",
                        help="a second data folder: the same study is played on it and drawn beside the first")
    parser.add_argument("--session-runs", type=positive_int, default=DEFAULT_SESSION_RUNS,
                        help=f"runs of one session, a career from a fresh save (default {DEFAULT_SESSION_RUNS})")
    parser.add_argument("--max-seconds", type=seconds,
                        help=f"a run still going after T seconds ends (default: the game's {DEFAULT_MAX_SECONDS:.0f})")
    parser.add_argument("--seed", type=seed_number, default=0, help="seed of the first session (default 0)")
    parser.add_argument("--bladewood", type=Path, help="the program (default: $BLADEWOOD, else the release build)")
    parser.add_argument("--out", type=Path, required=True, help="folder of the study's files")
    arguments = parser.parse_args(argv)
    if arguments.session_runs > 10000:
        parser.error("argument --session-runs: a session plays at most 10000 runs")
    if arguments.seed + math.ceil(arguments.runs / arguments.session_runs) - 1 > 0xFFFFFFFF:
        parser.error("argument --seed: the sessions' seeds would pass 4294967295")
    return arguments


def find_program(given):
    program = given or (Path(os.environ["BLADEWOOD"]) if os.environ.get("BLADEWOOD") else None)
    program = program or REPO / "build" / "release" / "app" / "bladewood"
    if not (program.is_file() and os.access(program, os.X_OK)):
        raise StudyError(f"the program {program} is missing or cannot be run: build it first (make build) "
                         "or name it with --bladewood")
    return program.resolve()


def tuning_list(arguments):
    """The tunings studied: (folder name under sessions/, label on the plots, content folder or None)."""
    folders = [arguments.content_dir] + ([arguments.compare] if arguments.compare else [])
    for folder in folders:
        if folder is not None and not (folder / "catalogue.json").is_file():
            raise StudyError(f"{folder} is no data folder: it has no catalogue.json")
    labels = [folder.resolve().name if folder else "shipped data" for folder in folders]
    if len(labels) == 2 and labels[0] == labels[1]:
        labels = [f"{label} ({folder})" for label, folder in zip(labels, folders)]
    names = ["base", "compare"]
    return [{"name": names[i], "label": labels[i], "content_dir": folders[i].resolve() if folders[i] else None}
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
# Playing the sessions


def plan_sessions(arguments, tunings):
    sessions = []
    count = math.ceil(arguments.runs / arguments.session_runs)
    for tuning in tunings:
        for skill in arguments.skills:
            for number in range(count):
                runs = min(arguments.session_runs, arguments.runs - number * arguments.session_runs)
                folder = arguments.out / "sessions" / tuning["name"] / skill / f"{number:04d}"
                sessions.append({"tuning": tuning, "skill": skill, "number": number, "runs": runs,
                                 "seed": arguments.seed + number, "folder": folder})
    return sessions


def session_command(program, session, arguments):
    folder = session["folder"]
    command = [str(program), "--headless", f"--autoplay={session['skill']}", "--runs", str(session["runs"]),
               "--seed", str(session["seed"]), "--data-dir", str(folder / "data"),
               "--report", str(folder / "report.json"), "--report-detail"]
    if session["tuning"]["content_dir"]:
        command += ["--content-dir", str(session["tuning"]["content_dir"])]
    if arguments.spend:
        command.append("--spend")
    if arguments.max_seconds is not None:
        command += ["--max-seconds", repr(arguments.max_seconds)]
    return command


class Progress:
    """One line on standard error: rewritten in place on a terminal, else a line every few seconds."""

    def __init__(self, sessions, runs):
        self.sessions, self.runs = sessions, runs
        self.done_sessions = self.done_runs = 0
        self.started = time.monotonic()
        self.terminal = sys.stderr.isatty()
        self.last = -1e9
        self.lock = threading.Lock()

    def session_done(self, runs):
        with self.lock:
            self.done_sessions += 1
            self.done_runs += runs
            now = time.monotonic()
            last = self.done_sessions == self.sessions
            if not last and now - self.last < (0.5 if self.terminal else 5.0):
                return
            self.last = now
            elapsed = now - self.started
            left = elapsed / self.done_runs * (self.runs - self.done_runs) if self.done_runs else 0.0
            line = (f"balance: {self.done_sessions}/{self.sessions} sessions, {self.done_runs}/{self.runs} runs, "
                    f"{format_duration(elapsed)} played" + ("" if last else f", about {format_duration(left)} left"))
            if self.terminal:
                sys.stderr.write("\r\033[K" + line + ("\n" if last else ""))
            else:
                sys.stderr.write(line + "\n")
            sys.stderr.flush()


def format_duration(total):
    total = int(round(total))
    return f"{total // 60} min {total % 60:02d} s" if total >= 60 else f"{total} s"


def play_sessions(program, sessions, arguments):
    """Plays every session, J at a time; the first failure stops the others and is raised."""
    progress = Progress(len(sessions), sum(session["runs"] for session in sessions))
    stop = threading.Event()
    running = set()
    lock = threading.Lock()
    failures = []

    def play(session):
        if stop.is_set():
            return
        session["folder"].mkdir(parents=True)
        with open(session["folder"] / "stderr.txt", "w+b") as errors:
            with lock:
                if stop.is_set():
                    return
                process = subprocess.Popen(session_command(program, session, arguments), stdin=subprocess.DEVNULL,
                                           stdout=subprocess.DEVNULL, stderr=errors)
                running.add(process)
            code = process.wait()
            with lock:
                running.discard(process)
            if code != 0 and not stop.is_set():
                errors.seek(0)
                said = errors.read().decode("utf-8", "replace").strip()
                failures.append(f"the {session['skill']} session {session['number']} of {session['tuning']['label']} "
                                f"(seed {session['seed']}) ended with code {code}: {said or 'it said nothing'}")
                stop.set()
                return
        progress.session_done(session["runs"])

    def stop_all():
        stop.set()
        with lock:
            for process in running:
                process.terminate()  # the program reports its finished runs and ends

    # The longest sessions first, so that no core waits alone for a long one at the end.
    order = sorted(sessions, key=lambda s: (-SKILLS.index(s["skill"]), -s["runs"], s["tuning"]["name"], s["number"]))
    pool = concurrent.futures.ThreadPoolExecutor(max_workers=arguments.jobs)
    try:
        futures = [pool.submit(play, session) for session in order]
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


def spread(values):
    """Mean and the 10th, 50th and 90th percentiles (inclusive rank, so they are values of the data)."""
    if len(values) == 0:
        return {"mean": None, "p10": None, "p50": None, "p90": None, "min": None, "max": None}
    array = numpy.asarray(values, dtype=float)
    quantiles = [float(numpy.percentile(array, q, method="inverted_cdf")) for q in (10, 50, 90)]
    return {"mean": rounded(array.mean()), "p10": quantiles[0], "p50": quantiles[1], "p90": quantiles[2],
            "min": float(array.min()), "max": float(array.max())}


def censored_spread(values, sessions):
    """Percentiles of the runs until something happened, over all sessions; a session in which it
    never happened counts as later than every other, so a percentile it decides is null."""
    ordered = sorted(values) + [math.inf] * (sessions - len(values))
    def at(q):
        if not ordered:
            return None
        value = ordered[max(0, math.ceil(q / 100 * len(ordered)) - 1)]
        return None if math.isinf(value) else value
    return {"p10": at(10), "p50": at(50), "p90": at(90)}


def series_figures(runs, max_seconds):
    """Per 10 s span of the run, over the runs that lasted into it: the rates per 10 s of play
    (kills, perfect kills, hits taken, spawns), the enemies on the road, the runs still going and
    the share of them that died in the span (a run ended by the time limit is not a death)."""
    # Past the time limit the bot keeps its hands off until the enemies end the run: those spans
    # would show the end of the bot's play, not the game's difficulty.
    spans = min(max(len(run["detail"]["kills"]) for run in runs), math.ceil(max_seconds / SPAN_SECONDS))
    figures = {key: [] for key in ("start_s", "runs", "kills", "perfect_kills", "hits_taken", "spawns",
                                   "enemies_alive", "deaths", "death_share")}
    for span in range(spans):
        seconds_in = 0.0
        sums = {key: 0.0 for key in ("kills", "perfect_kills", "hits_taken", "spawns", "enemies_alive")}
        reaching = deaths = 0
        for run in runs:
            detail = run["detail"]
            if span >= len(detail["kills"]):
                continue
            reaching += 1
            length = min(SPAN_SECONDS, max(0.0, run["duration_s"] - span * SPAN_SECONDS))
            seconds_in += length
            for key in ("kills", "perfect_kills", "hits_taken", "spawns"):
                sums[key] += detail[key][span]
            sums["enemies_alive"] += detail["enemies_alive"][span] * length
            if span == len(detail["kills"]) - 1 and run["duration_s"] < max_seconds:
                deaths += 1
        per_span = SPAN_SECONDS / seconds_in if seconds_in > 0 else 0.0
        figures["start_s"].append(span * SPAN_SECONDS)
        figures["runs"].append(reaching)
        for key in ("kills", "perfect_kills", "hits_taken", "spawns"):
            figures[key].append(rounded(sums[key] * per_span))
        figures["enemies_alive"].append(rounded(sums["enemies_alive"] / seconds_in if seconds_in > 0 else 0.0))
        figures["deaths"].append(deaths)
        figures["death_share"].append(rounded(deaths / reaching if reaching else 0.0))
    return figures


def catalogue_things(content_dir):
    """Everything a player can buy, in the catalogue's order: (key, kind, name, price)."""
    folder = content_dir or REPO / "data"
    catalogue = json.loads((folder / "catalogue.json").read_text())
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


def progression_figures(sessions, things, spend):
    """Runs played until each thing was bought (with --spend: the bot buys the cheapest affordable
    first, as soon as it can) or, without spending, until the saved balance first covered its price."""
    reached = {key: [] for key, _, _, _ in things}
    bought = {key: 0 for key, _, _, _ in things}  # every purchase of it, a basic upgrade's repeats too
    for session in sessions:
        runs = session["report"]["runs"]
        if spend:
            steps = {}  # a track's steps are bought in order, from the fresh save's first
            seen = set()
            for number, run in enumerate(runs, start=1):
                for purchase in run["detail"]["purchases"]:
                    key = f"{purchase['kind']} {purchase['id']}"
                    if purchase["kind"] == "upgrade":
                        steps[purchase["id"]] = steps.get(purchase["id"], 0) + 1
                        key += f" {steps[purchase['id']]}"
                    if key in bought:
                        bought[key] += 1
                    if key in reached and key not in seen:
                        seen.add(key)
                        reached[key].append(number - 1)  # bought before this run: after number - 1 runs
        else:
            for key, _, _, price in things:
                after = next((number for number, run in enumerate(runs, start=1) if run["balance_after"] >= price), None)
                if after is not None:
                    reached[key].append(after)
    figures = []
    for key, kind, name, price in things:
        figures.append({"key": key, "kind": kind, "name": name, "price": price, "sessions": len(sessions),
                        "reached": len(reached[key]), "runs": censored_spread(reached[key], len(sessions)),
                        "bought_per_career": rounded(bought[key] / len(sessions)) if spend and sessions else None})
    return figures


def skill_figures(sessions, things, spend, max_seconds):
    runs = [run for session in sessions for run in session["report"]["runs"]]
    figures = {"sessions": len(sessions), "runs": len(runs)}
    for key in FIGURES:
        figures[key] = spread([run[key] for run in runs])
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
    figures["capped_runs"] = sum(1 for run in runs if run["duration_s"] >= max_seconds)
    figures["tutorial_runs"] = sum(1 for run in runs if run["tutorial_shown"])
    figures["series"] = series_figures(runs, max_seconds)
    figures["progression"] = progression_figures(sessions, things, spend)
    return figures


def make_summary(arguments, tunings, sessions, program):
    max_seconds = arguments.max_seconds if arguments.max_seconds is not None else DEFAULT_MAX_SECONDS
    summary = {
        "study": {"runs_per_skill": arguments.runs, "skills": arguments.skills, "spend": arguments.spend,
                  "session_runs": arguments.session_runs, "max_seconds": max_seconds, "first_seed": arguments.seed,
                  "span_s": SPAN_SECONDS},
        "tunings": [],
    }
    for tuning in tunings:
        things = catalogue_things(tuning["content_dir"])
        entry = {"name": tuning["name"], "label": tuning["label"],
                 "content_dir": str(tuning["content_dir"]) if tuning["content_dir"] else None, "skills": {}}
        for skill in arguments.skills:
            mine = [s for s in sessions if s["tuning"] is tuning and s["skill"] == skill]
            mine.sort(key=lambda s: s["number"])
            entry["skills"][skill] = skill_figures(mine, things, arguments.spend, max_seconds)
        summary["tunings"].append(entry)
    return summary


def merged_reports(tunings, sessions, arguments):
    merged = {"skills": arguments.skills, "tunings": []}
    for tuning in tunings:
        entry = {"name": tuning["name"], "label": tuning["label"], "skills": {}}
        for skill in arguments.skills:
            mine = sorted((s for s in sessions if s["tuning"] is tuning and s["skill"] == skill),
                          key=lambda s: s["number"])
            entry["skills"][skill] = [{"session": s["number"], "seed": s["seed"], "report": s["report"]} for s in mine]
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


def skill_runs(sessions, tuning, skill, key):
    return [run[key] for s in sessions if s["tuning"] is tuning and s["skill"] == skill for run in s["report"]["runs"]]


def distribution_plot(plt, path, sessions, tunings, skills, key, label, max_seconds=None):
    """One panel per skill: the histogram of one figure of the runs, every tuning drawn over the other
    (with `max_seconds`, the bot's time limit is marked)."""
    figure, axes = plt.subplots(1, len(skills), figsize=(4.2 * len(skills), 3.6), squeeze=False)
    for axis, skill in zip(axes[0], skills):
        values = [numpy.asarray(skill_runs(sessions, tuning, skill, key), dtype=float) for tuning in tunings]
        low = min(v.min() for v in values)
        high = max(v.max() for v in values)
        bins = numpy.linspace(low, high if high > low else low + 1.0, 31)
        for index, (tuning, data) in enumerate(zip(tunings, values)):
            axis.hist(data, bins=bins, histtype="stepfilled" if index == 0 else "step", linewidth=1.8,
                      linestyle=TUNING_STYLES[index], color=SKILL_COLOURS[skill], alpha=TUNING_ALPHAS[index],
                      label=f"{tuning['label']}: median {numpy.median(data):.0f}")
        if max_seconds is not None and low <= max_seconds <= high:
            mark_time_limit(axis, max_seconds)
        compact_axis(axis.xaxis)
        axis.set_title(f"{skill} bot ({len(values[0])} runs)")
        axis.set_xlabel(label)
        axis.set_ylabel("runs")
        axis.legend(fontsize=8)
    figure.tight_layout()
    figure.savefig(path)
    plt.close(figure)


def time_plot(plt, path, summary, skills, panels):
    """Panels of per-span figures against the time into the run, one line per skill and tuning."""
    figure, axes = plt.subplots(1, len(panels), figsize=(5.6 * len(panels), 3.9), squeeze=False)
    for axis, (key, title, ylabel) in zip(axes[0], panels):
        for index, tuning in enumerate(summary["tunings"]):
            for skill in skills:
                series = tuning["skills"][skill]["series"]
                # A span that few runs reached says little: it is drawn only with 5 runs or more, or
                # with a tenth of the skill's runs when there are fewer than 50.
                least = min(5, max(1, tuning["skills"][skill]["runs"] // 10))
                points = [(start + SPAN_SECONDS / 2, value) for start, value, runs in
                          zip(series["start_s"], series[key], series["runs"]) if runs >= least]
                if not points:
                    continue
                label = f"{skill}" + (f", {tuning['label']}" if len(summary["tunings"]) > 1 else "")
                axis.plot([p[0] for p in points], [p[1] for p in points], linestyle=TUNING_STYLES[index],
                          marker="o", markersize=2.5, color=SKILL_COLOURS[skill], label=label)
        axis.set_title(title)
        axis.set_xlabel("time into the run (s)")
        axis.set_ylabel(ylabel)
        axis.set_ylim(bottom=0)
        axis.legend(fontsize=8)
    figure.tight_layout()
    figure.savefig(path)
    plt.close(figure)


def survival_plot(plt, path, sessions, summary, tunings, skills):
    figure, axis = plt.subplots(figsize=(7.5, 4.2))
    for index, tuning in enumerate(tunings):
        for skill in skills:
            lengths = numpy.sort(numpy.asarray(skill_runs(sessions, tuning, skill, "duration_s"), dtype=float))
            times = numpy.concatenate([[0.0], lengths])
            alive = numpy.concatenate([[1.0], 1.0 - numpy.arange(1, len(lengths) + 1) / len(lengths)])
            label = f"{skill}" + (f", {tuning['label']}" if len(tunings) > 1 else "")
            axis.step(times, alive * 100.0, where="post", linestyle=TUNING_STYLES[index], color=SKILL_COLOURS[skill],
                      label=label)
    limit = summary["study"]["max_seconds"]
    mark_time_limit(axis, limit)
    axis.axvspan(limit, max(axis.get_xlim()[1], limit), color="grey", alpha=0.12, linewidth=0)
    axis.text(limit, 0.5, "  the bot's hands are off:\n  the enemies end the run", color="grey", fontsize=8,
              transform=axis.get_xaxis_transform())
    axis.set_title("Runs still going")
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
        score = [tuning["skills"][skill]["payout"]["from_score"] * 100 for skill in skills]
        duration = [tuning["skills"][skill]["payout"]["from_duration"] * 100 for skill in skills]
        hatch = None if index == 0 else "//"
        share_axis.bar(offset, score, width, color="#ff7f0e", hatch=hatch, edgecolor="black",
                       label=f"from the score{', ' + tuning['label'] if len(tunings) > 1 else ''}")
        share_axis.bar(offset, duration, width, bottom=score, color="#9467bd", hatch=hatch, edgecolor="black",
                       label=f"from the run's length{', ' + tuning['label'] if len(tunings) > 1 else ''}")
        for x, value in zip(offset, score):
            share_axis.text(x, value + 1.5, f"{value:.0f} %", ha="center", va="bottom", fontsize=8, color="white",
                            bbox={"facecolor": "#ff7f0e", "edgecolor": "none", "pad": 1.5})
        means = [tuning["skills"][skill]["computed_currency"]["mean"] for skill in skills]
        mean_axis.bar(offset, means, width, color=[SKILL_COLOURS[skill] for skill in skills], hatch=hatch,
                      edgecolor="black", label=tuning["label"])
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


def progression_plot(plt, path, summary, skills):
    import matplotlib.ticker
    """One panel per skill: for each thing to buy (by price), the runs until it was bought or
    affordable: the median as a dot, the 10th to 90th percentile as a bar; an arrow when it was out of
    reach of most careers."""
    tunings = summary["tunings"]
    things = tunings[0]["skills"][skills[0]]["progression"]
    order = sorted(range(len(things)), key=lambda i: (things[i]["price"], i))
    height = max(4.0, 0.32 * len(things) + 1.6)
    figure, axes = plt.subplots(1, len(skills), figsize=(6.0 * len(skills), height), squeeze=False)
    session_runs = summary["study"]["session_runs"]
    for axis, skill in zip(axes[0], skills):
        for index, tuning in enumerate(tunings):
            rows = {entry["key"]: entry for entry in tuning["skills"][skill]["progression"]}
            offset = (index - (len(tunings) - 1) / 2) * 0.35
            for y, thing_index in enumerate(order):
                entry = rows.get(things[thing_index]["key"])
                if not entry:
                    continue
                runs = entry["runs"]
                low = runs["p10"] if runs["p10"] is not None else session_runs
                high = runs["p90"] if runs["p90"] is not None else session_runs
                axis.plot([low, high], [y + offset] * 2, color=SKILL_COLOURS[skill], linestyle=TUNING_STYLES[index],
                          linewidth=2, alpha=0.6)
                if runs["p50"] is not None:
                    axis.plot(runs["p50"], y + offset, "o", color=SKILL_COLOURS[skill],
                              markerfacecolor=SKILL_COLOURS[skill] if index == 0 else "white")
                else:
                    axis.plot(session_runs, y + offset, ">", color=SKILL_COLOURS[skill],
                              markerfacecolor=SKILL_COLOURS[skill] if index == 0 else "white")
        def name(thing):
            # A basic upgrade can be bought again and again: how often a career did is worth seeing.
            again = thing["kind"] == "basic_upgrade" and thing["bought_per_career"] is not None
            return f"{thing['name']} ({thing['price']}" + (f", {thing['bought_per_career']:g} a career)" if again else ")")
        labels = {entry["key"]: name(entry) for entry in tunings[0]["skills"][skill]["progression"]}
        axis.set_yticks(range(len(order)), [labels[things[i]["key"]] for i in order])
        axis.tick_params(axis="y", labelleft=True)
        axis.set_xlim(0, session_runs + 1)
        axis.xaxis.set_major_locator(matplotlib.ticker.MaxNLocator(integer=True))
        axis.set_xlabel("runs played before it")
        axis.set_title(f"{skill} bot")
    if len(tunings) > 1:
        axes[0][0].plot([], [], "k-", label=f"{tunings[0]['label']} (filled)")
        axes[0][0].plot([], [], "k--", label=f"{tunings[1]['label']} (open)")
        axes[0][0].legend(fontsize=8, loc="lower right")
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

    add("run_length.png", "Run length",
        "How long runs last for each skill: a pile at or past the time limit means that skill never dies "
        "(past it the bot has stopped playing); a pile of short runs means the opening is too hard.",
        lambda p: distribution_plot(plt, p, sessions, tunings, skills, "duration_s", "run length (s)",
                                    summary["study"]["max_seconds"]))
    add("survival.png", "Runs still going",
        "The share of runs still alive at each moment: where a curve drops steeply before the time limit, "
        "the game has become too hard for that skill.",
        lambda p: survival_plot(plt, p, sessions, summary, tunings, skills))
    add("score.png", "Score",
        "The final score of a run for each skill: the gap between the skills is what timing is worth.",
        lambda p: distribution_plot(plt, p, sessions, tunings, skills, "score", "score"))
    add("payout.png", "Payout",
        "The currency one run pays (score plus half the squared seconds): divide a price by the median "
        "to see how many runs it costs.",
        lambda p: distribution_plot(plt, p, sessions, tunings, skills, "computed_currency", "currency paid"))
    add("payout_share.png", "Payout sources",
        "How much of the currency comes from the score and how much from the run's length: when length "
        "dominates, surviving matters more than striking well.",
        lambda p: payout_share_plot(plt, p, summary, skills))
    # The figures against the time into the run: (file, title, caption, panels (key, title, axis label)).
    time_plots = [
        ("kills_over_time.png", "Kills over the run",
         "Kills and perfect kills per 10 s of play among the runs still going: a dip while the spawns still "
         "rise is where the bot can no longer keep up.",
         [("kills", "Kills per 10 s", "kills"), ("perfect_kills", "Perfect kills per 10 s", "perfect kills")]),
        ("hits_over_time.png", "Hits and deaths over the run",
         "Hits taken per 10 s and the share of the runs still going that die in each 10 s: the peaks are "
         "where the game gets hard.",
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
        ("Runs played until the bot bought each thing, cheapest affordable first (dot: median career; bar: "
         "10th to 90th percentile; arrow: most careers never got there)." if spend else
         "Runs played until the saved balance first covered each price, nothing else bought (dot: median "
         "career; bar: 10th to 90th percentile; arrow: most careers never got there)."),
        lambda p: progression_plot(plt, p, summary, skills))
    return plots


# ---------------------------------------------------------------------------------------------
# The page


def write_page(out, summary, plots, elapsed, arguments):
    tunings = summary["tunings"]
    skills = summary["study"]["skills"]
    rows = []
    for tuning in tunings:
        for skill in skills:
            figures = tuning["skills"][skill]
            cells = [tuning["label"] if len(tunings) > 1 else None, f"{skill}", f"{figures['runs']}",
                     f"{figures['duration_s']['p50']:.0f} s", f"{figures['capped_runs'] / figures['runs']:.0%}",
                     f"{figures['score']['p50']:.0f}", f"{figures['computed_currency']['p50']:.0f}",
                     f"{figures['kills']['mean']:.1f}", f"{figures['perfect_share']:.0%}",
                     f"{figures['hits_taken']['mean']:.2f}", f"{figures['payout']['from_duration']:.0%}"]
            rows.append("<tr>" + "".join(f"<td>{html.escape(cell)}</td>" for cell in cells if cell is not None) + "</tr>")
    heads = (["tuning"] if len(tunings) > 1 else []) + ["bot", "runs", "median length", "reached the limit",
                                                          "median score", "median payout", "mean kills",
                                                          "perfect kills", "mean hits taken", "payout from length"]
    study = summary["study"]
    said = (f"{study['runs_per_skill']} runs per skill in careers of {study['session_runs']} runs, each from a fresh save"
            f"{', the bot spending between runs' if study['spend'] else ''}; runs end at {study['max_seconds']:g} s "
            f"at the latest; seeds from {study['first_seed']}. Played by {arguments.jobs} processes in "
            f"{format_duration(elapsed)}.")
    tuning_text = ", ".join(f"{html.escape(t['label'])} ({html.escape(t['content_dir'] or 'the game’s own data')})"
                            for t in tunings)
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
<p>Tunings: {tuning_text}{'; the first is drawn solid, the second dashed or open.' if len(tunings) > 1 else '.'}</p>
<table><tr>{''.join(f'<th>{html.escape(h)}</th>' for h in heads)}</tr>
{chr(10).join(rows)}
</table>
<p>The figures: <a href="summary.json">summary.json</a>; every run: <a href="runs.json">runs.json</a>.</p>
{figures_html}
</body></html>
"""
    (out / "index.html").write_text(page)


def write_json(path, value):
    path.write_text(json.dumps(value, indent=2, sort_keys=False) + "\n")


def main(argv=None):
    arguments = parse_arguments(sys.argv[1:] if argv is None else argv)
    try:
        program = find_program(arguments.bladewood)
        tunings = tuning_list(arguments)
        prepare_out(arguments.out)
        arguments.out = arguments.out.resolve()
        sessions = plan_sessions(arguments, tunings)
        started = time.monotonic()
        play_sessions(program, sessions, arguments)
        elapsed = time.monotonic() - started
        read_reports(sessions)
        write_json(arguments.out / "runs.json", merged_reports(tunings, sessions, arguments))
        summary = make_summary(arguments, tunings, sessions, program)
        write_json(arguments.out / "summary.json", summary)
        plots = draw_plots(arguments.out, summary, sessions, tunings, arguments.skills)
        write_page(arguments.out, summary, plots, elapsed, arguments)
    except StudyError as error:
        print(f"balance: {error}", file=sys.stderr)
        return 1
    except KeyboardInterrupt:
        print("balance: stopped; the study is incomplete", file=sys.stderr)
        return 128 + signal.SIGINT
    runs = sum(session["runs"] for session in sessions)
    print(f"balance: {runs} runs in {format_duration(elapsed)} on {arguments.jobs} processes; "
          f"open {arguments.out / 'index.html'}", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
