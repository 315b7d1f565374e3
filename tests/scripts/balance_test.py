"""scripts/balance.py on the built program: a small study of every skill on two processes, compared
with a second tuning, checked against the reports the sessions wrote; its plots read back as
pictures; the same arguments giving the same summary; and the lines and folders it refuses."""

import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

import matplotlib
matplotlib.use("Agg")
import matplotlib.image
import numpy

REPO = Path(__file__).resolve().parent.parent.parent
SCRIPT = REPO / "scripts" / "balance.py"
DATA = REPO / "data"
SKILLS = ["poor", "good", "perfect"]
# Three runs per skill in sessions of two: a full session and a shorter one. The bot plays 15 s.
STUDY = ["--runs", "3", "--skills", ",".join(SKILLS), "--jobs", "2", "--session-runs", "2", "--max-seconds", "15",
         "--spend", "--seed", "11"]


def balance(*arguments):
    return subprocess.run([sys.executable, str(SCRIPT), *map(str, arguments)], capture_output=True, text=True,
                          timeout=900)


def payout(run):
    """What the game pays for a run, in its 32-bit floats: the whole score and the whole part of half
    the squared duration."""
    duration = numpy.float32(run["duration_s"])
    return int(run["score"]), int(duration * duration * numpy.float32(0.5))


class BalanceStudy(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = Path(tempfile.mkdtemp(prefix="balance-test-"))
        # The second tuning sends enemies twice as often.
        cls.faster = cls.scratch / "faster"
        shutil.copytree(DATA, cls.faster)
        spawning = json.loads((cls.faster / "spawning.json").read_text())
        for point in spawning["spawnPoints"]:
            for key in point["timeBetweenSpawns"]:
                key["value"] /= 2
        (cls.faster / "spawning.json").write_text(json.dumps(spawning))
        # The third sells the extra heart for a third of its price.
        cls.cheaper = cls.scratch / "cheaper"
        shutil.copytree(DATA, cls.cheaper)
        catalogue = json.loads((cls.cheaper / "catalogue.json").read_text())
        cls.heart_price = catalogue["upgrades"]["basicUpgrades"][0]["price"]
        catalogue["upgrades"]["basicUpgrades"][0]["price"] = cls.heart_price // 3
        (cls.cheaper / "catalogue.json").write_text(json.dumps(catalogue))
        cls.out = cls.scratch / "study"
        cls.result = balance(*STUDY, "--compare", cls.faster, "--compare", cls.cheaper, "--out", cls.out)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def setUp(self):
        self.assertEqual(self.result.returncode, 0, self.result.stderr)
        self.summary = json.loads((self.out / "summary.json").read_text())

    def session_reports(self, tuning, skill):
        folder = self.out / "sessions" / tuning / skill
        return [json.loads((session / "report.json").read_text()) for session in sorted(folder.iterdir())]

    def test_the_summary_agrees_with_the_reports_the_sessions_wrote(self):
        self.assertIn("balance: 1/18 careers", self.result.stderr, "the progress is shown")
        merged = json.loads((self.out / "runs.json").read_text())
        self.assertEqual([t["name"] for t in self.summary["tunings"]], ["base", "compare", "compare-2"])
        self.assertEqual([t["label"] for t in self.summary["tunings"]][1:], ["faster", "cheaper"])
        for index, tuning in enumerate(self.summary["tunings"]):
            for skill in SKILLS:
                with self.subTest(tuning=tuning["name"], skill=skill):
                    reports = self.session_reports(tuning["name"], skill)
                    self.assertEqual([len(r["runs"]) for r in reports], [2, 1])
                    self.assertEqual([r["seed"] for r in reports], [11, 12])
                    self.assertTrue(all(r["skill"] == skill for r in reports))
                    self.assertEqual([s["report"] for s in merged["tunings"][index]["skills"][skill]], reports)
                    runs = [run for report in reports for run in report["runs"]]
                    figures = tuning["skills"][skill]
                    self.assertEqual((figures["sessions"], figures["runs"]), (2, 3))
                    for key in ("duration_s", "score", "computed_currency", "kills", "perfect_kills", "hits_taken"):
                        values = [run[key] for run in runs]
                        self.assertAlmostEqual(figures[key]["mean"], sum(values) / len(values), places=3, msg=key)
                        self.assertEqual(figures[key]["p50"], sorted(values)[1], key)
                        self.assertEqual((figures[key]["min"], figures[key]["max"]), (min(values), max(values)))
                    # Every run was paid by the formula, and the shares of its two terms add up.
                    for run in runs:
                        self.assertEqual(run["computed_currency"], sum(payout(run)))
                    self.assertEqual(figures["payout"]["formula_mismatches"], 0)
                    total = sum(run["computed_currency"] for run in runs)
                    self.assertEqual(figures["payout"]["total"], total)
                    self.assertAlmostEqual(figures["payout"]["from_score"],
                                           sum(payout(run)[0] for run in runs) / total, places=4)
                    self.assertAlmostEqual(figures["payout"]["from_score"] + figures["payout"]["from_duration"], 1.0,
                                           places=3)
                    # The series: a span reached by every run, and kills per 10 s of play there.
                    series = figures["series"]
                    self.assertEqual(series["runs"][0], 3)
                    first = sum(run["detail"]["kills"][0] for run in runs)
                    played = sum(min(10.0, run["duration_s"]) for run in runs)
                    self.assertAlmostEqual(series["kills"][0], first * 10.0 / played, places=3)
                    # Up to the time limit: past it the bot has stopped playing.
                    self.assertEqual(len(series["start_s"]),
                                     min(max(math.ceil(run["duration_s"] / 10) for run in runs), math.ceil(15 / 10)))
                    self.assertEqual(sum(series["deaths"]), sum(1 for run in runs if not run["detail"]["ended_alive"]))
                    # A run the limit stopped ended there, alive, and was paid for those seconds only.
                    for run in runs:
                        self.assertEqual(run["detail"]["ended_alive"], run["duration_s"] > 14.9, run["duration_s"])
                        self.assertLess(run["duration_s"], 15.05)
                    self.assertEqual(figures["survival"]["censored_at_limit"],
                                     sum(1 for run in runs if run["detail"]["ended_alive"]))
                    self.assertEqual(figures["capped_runs"], figures["survival"]["censored_at_limit"])
                    # Each figure of the table lies within its own interval.
                    for key, entry in figures["table"].items():
                        low, high = entry["ci95"]
                        self.assertLessEqual(low, entry["value"], key)
                        self.assertLessEqual(entry["value"], high, key)
                    self.assertAlmostEqual(figures["table"]["median_length"]["value"], figures["duration_s"]["p50"], places=3)
                    if index > 0:
                        differences = figures["difference_from_first"]
                        base = self.summary["tunings"][0]["skills"][skill]["table"]
                        for key, entry in differences.items():
                            self.assertAlmostEqual(entry["difference"], figures["table"][key]["value"] - base[key]["value"],
                                                   places=3, msg=key)
                            low, high = entry["ci95"]
                            self.assertEqual(entry["within_noise"], low <= 0 <= high, key)

        # The faster tuning sends more enemies in the first 10 s, for every skill.
        for skill in SKILLS:
            base, faster = (t["skills"][skill]["series"]["spawns"][0] for t in self.summary["tunings"][:2])
            self.assertGreater(faster, base, skill)
        # Each tuning's prices come from its own catalogue.
        for tuning, price in zip(self.summary["tunings"], [self.heart_price, self.heart_price, self.heart_price // 3]):
            heart = [t for t in tuning["skills"]["good"]["progression"] if t["kind"] == "basic_upgrade"][0]
            self.assertEqual(heart["price"], price, tuning["name"])

    def test_the_page_shows_each_figure_with_its_interval_and_each_difference_with_its_verdict(self):
        page = (self.out / "index.html").read_text()
        self.assertIn("difference (95 % interval)", page)
        verdicts = page.count("within noise") + page.count("a real difference")
        self.assertEqual(verdicts, 2 * len(SKILLS) * len(self.summary["tunings"][0]["skills"]["poor"]["table"]))
        median = self.summary["tunings"][0]["skills"]["poor"]["table"]["median_length"]
        self.assertIn(f"{median['value']:.1f} s ({median['ci95'][0]:.1f} s to {median['ci95'][1]:.1f} s)", page)

    def test_every_plot_is_a_picture_with_a_caption(self):
        page = (self.out / "index.html").read_text()
        plots = sorted(self.out.glob("*.png"))
        self.assertGreaterEqual(len(plots), 8)
        for plot in plots:
            with self.subTest(plot=plot.name):
                self.assertEqual(plot.read_bytes()[:8], b"\x89PNG\r\n\x1a\n")
                pixels = matplotlib.image.imread(plot)
                self.assertGreater(pixels.shape[0], 200)
                self.assertGreater(pixels.shape[1], 300)
                colours = numpy.unique(pixels.reshape(-1, pixels.shape[2]), axis=0)
                self.assertGreater(len(colours), 20, "a blank or nearly blank picture")
                self.assertGreater(float(pixels[..., :3].std()), 0.02)
                self.assertIn(f'<img src="{plot.name}"', page)
        self.assertEqual(page.count("<figcaption>"), len(plots))

    def test_the_same_arguments_give_the_same_summary(self):
        # Even on another number of processes, which only changes the order in which sessions end.
        again = self.scratch / "again"
        result = balance(*STUDY, "--compare", self.faster, "--compare", self.cheaper, "--jobs", "3", "--out", again)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual((again / "summary.json").read_bytes(), (self.out / "summary.json").read_bytes())


class BalanceSweep(unittest.TestCase):
    def test_a_sweep_plays_one_study_per_value_through_set_and_plots_every_figure_against_it(self):
        scratch = Path(tempfile.mkdtemp(prefix="balance-sweep-"))
        self.addCleanup(shutil.rmtree, scratch, True)
        out = scratch / "sweep"
        spawns = "spawning.json:/spawnPoints/0/timeBetweenSpawns/0/value=1.5"
        result = balance("--runs", "2", "--skills", "poor,good", "--session-runs", "2", "--max-seconds", "20", "--spend",
                         "--jobs", "2", "--set", spawns, "--sweep", "catalogue.json:/upgrades/basicUpgrades/0/price=50..150:3",
                         "--out", out)
        self.assertEqual(result.returncode, 0, result.stderr)
        summary = json.loads((out / "summary.json").read_text())
        self.assertEqual(summary["study"]["sweep"]["values"], ["50", "100", "150"])
        self.assertEqual([t["name"] for t in summary["tunings"]], ["value-00", "value-01", "value-02"])
        for tuning, price in zip(summary["tunings"], (50, 100, 150)):
            with self.subTest(price=price):
                self.assertEqual(tuning["sweep_value"], str(price))
                for skill in ("poor", "good"):
                    # Every career's program was given the --set and the swept value, in that order.
                    for career in sorted((out / "sessions" / tuning["name"] / skill).iterdir()):
                        report = json.loads((career / "report.json").read_text())
                        self.assertEqual([(o["file"], o["pointer"], o["value"]) for o in report["overrides"]],
                                         [("spawning.json", "/spawnPoints/0/timeBetweenSpawns/0/value", 1.5),
                                          ("catalogue.json", "/upgrades/basicUpgrades/0/price", price)])
                    # The figures are labelled with the tuning's own price, and a heart that cheap is bought.
                    heart = [t for t in tuning["skills"][skill]["progression"] if t["kind"] == "basic_upgrade"][0]
                    self.assertEqual(heart["price"], price)
                good = tuning["skills"]["good"]
                self.assertGreater(good["economy"]["spent_per_career"]["mean"], 0)
        page = (out / "index.html").read_text()
        self.assertIn('<img src="sweep.png"', page)
        self.assertIn("<th>value</th>", page)
        self.assertGreater(len(matplotlib.image.imread(out / "sweep.png")), 400)

        # A value the game refuses stops the sweep with the program's reason.
        result = balance("--runs", "1", "--skills", "poor", "--max-seconds", "5", "--jobs", "1",
                         "--sweep", "catalogue.json:/upgrades/basicUpgrades/0/price=100,-5", "--out", scratch / "bad")
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("catalogue.json", result.stderr)
        self.assertIn("--set", result.stderr)


class BalanceOnACluster(unittest.TestCase):
    """A scheduler and two workers on 127.0.0.1, as a real cluster would run them, and a local
    cluster started by the script: the same study gives the same summary as on local processes."""

    STUDY = ["--runs", "3", "--skills", "poor,good", "--session-runs", "2", "--max-seconds", "12", "--spend",
             "--seed", "5"]

    def start(self, *command):
        process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.STDOUT, cwd=self.scratch)
        self.addCleanup(process.wait, 30)
        self.addCleanup(process.terminate)
        return process

    def test_a_cluster_plays_the_same_study_as_local_processes(self):
        self.scratch = Path(tempfile.mkdtemp(prefix="balance-cluster-"))
        self.addCleanup(shutil.rmtree, self.scratch, True)
        address_file = self.scratch / "scheduler.json"
        scheduler = self.start(sys.executable, "-m", "distributed.cli.dask_scheduler", "--host", "127.0.0.1",
                               "--port", "0", "--no-dashboard", "--scheduler-file", str(address_file))
        for _ in range(600):
            if address_file.is_file() and address_file.stat().st_size > 0:
                break
            self.assertIsNone(scheduler.poll(), "the scheduler ended")
            time.sleep(0.1)
        address = json.loads(address_file.read_text())["address"]
        for _ in range(2):
            self.start(sys.executable, "-m", "distributed.cli.dask_worker", "--scheduler-file", str(address_file),
                       "--nthreads", "1", "--nworkers", "1", "--no-dashboard", "--host", "127.0.0.1")

        local = balance(*self.STUDY, "--jobs", "2", "--out", self.scratch / "local")
        self.assertEqual(local.returncode, 0, local.stderr)
        expected = (self.scratch / "local" / "summary.json").read_bytes()
        for name, where in (("cluster", address), ("started", "local:2")):
            with self.subTest(dask=where):
                result = balance(*self.STUDY, "--dask", where, "--out", self.scratch / name)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertIn("on a Dask cluster of", result.stderr)
                self.assertEqual((self.scratch / name / "summary.json").read_bytes(), expected)
                self.assertTrue((self.scratch / name / "sessions" / "base" / "good" / "0001" / "report.json").is_file())

        # A career the cluster cannot play stops the study with its program's own reason.
        broken = self.scratch / "broken"
        shutil.copytree(DATA, broken)
        (broken / "spawning.json").write_text("{")
        result = balance(*self.STUDY, "--dask", address, "--content-dir", broken, "--out", self.scratch / "broken-study")
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("spawning.json", result.stderr)
        result = balance(*self.STUDY, "--dask", "tcp://127.0.0.1:1", "--out", self.scratch / "nowhere")
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIn("no Dask scheduler answers there", result.stderr)


class BalanceRefusals(unittest.TestCase):
    def test_bad_lines_and_folders_are_refused_with_the_reason(self):
        scratch = Path(tempfile.mkdtemp(prefix="balance-refusals-"))
        self.addCleanup(shutil.rmtree, scratch, True)
        foreign = scratch / "foreign"
        foreign.mkdir()
        (foreign / "notes.txt").write_text("mine")
        broken = scratch / "broken"
        shutil.copytree(DATA, broken)
        (broken / "spawning.json").write_text("{")
        quick = ["--runs", "1", "--skills", "poor", "--jobs", "1", "--max-seconds", "5"]
        cases = [
            (["--runs", "0", "--out", scratch / "a"], 2, "--runs"),
            (["--runs", "2", "--skills", "lucky", "--out", scratch / "a"], 2, "unknown"),
            (["--runs", "2", "--skills", "poor,poor", "--out", scratch / "a"], 2, "names a skill twice"),
            (["--runs", "2"], 2, "--out"),
            ([*quick, "--out", foreign], 1, "holds files of something else"),
            ([*quick, "--content-dir", scratch / "nowhere", "--out", scratch / "b"], 1, "no data folder"),
            ([*quick, "--bladewood", scratch / "nothing", "--out", scratch / "c"], 1, "build it first"),
            ([*quick, "--content-dir", broken, "--out", scratch / "d"], 1, "spawning.json"),
            ([*quick[:2], "--skills", "poor,6:1", "--out", scratch / "e"], 2, "REACTION:ACCURACY"),
            ([*quick, "--buy", "cheapest", "--out", scratch / "e"], 2, "give --spend too"),
            ([*quick, "--spend", "--buy", "dearest", "--out", scratch / "e"], 2, "invalid choice"),
        ]
        for arguments, code, mentions in cases:
            with self.subTest(arguments=[str(a) for a in arguments]):
                result = balance(*arguments)
                self.assertEqual(result.returncode, code, result.stderr)
                self.assertIn(mentions, result.stderr)
        self.assertEqual(sorted(p.name for p in foreign.iterdir()), ["notes.txt"], "nothing of it was touched")

        # A folder of an earlier study is replaced whole: no session of it is left to be merged.
        earlier = scratch / "earlier"
        self.assertEqual(balance("--runs", "2", "--session-runs", "1", *quick[2:], "--out", earlier).returncode, 0)
        self.assertTrue((earlier / "sessions" / "base" / "poor" / "0001").is_dir())
        result = balance(*quick, "--out", earlier)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertFalse((earlier / "sessions" / "base" / "poor" / "0001").exists())
        self.assertEqual(json.loads((earlier / "summary.json").read_text())["tunings"][0]["skills"]["poor"]["runs"], 1)


    def test_a_measured_skill_and_a_buying_policy_reach_every_career(self):
        scratch = Path(tempfile.mkdtemp(prefix="balance-measured-"))
        self.addCleanup(shutil.rmtree, scratch, True)
        out = scratch / "study"
        result = balance("--runs", "2", "--skills", "poor,0.3:0.95", "--session-runs", "2", "--max-seconds", "10",
                         "--spend", "--buy", "cosmetics-last", "--jobs", "2", "--out", out)
        self.assertEqual(result.returncode, 0, result.stderr)
        summary = json.loads((out / "summary.json").read_text())
        self.assertEqual(summary["study"]["skill_measures"], {"poor": {"reaction_s": 0.6, "accuracy": 0.9},
                                                              "0.3:0.95": {"reaction_s": 0.3, "accuracy": 0.95}})
        self.assertEqual(summary["study"]["buying"], "cosmetics-last")
        report = json.loads((out / "sessions" / "base" / "0.3:0.95" / "0000" / "report.json").read_text())
        self.assertEqual(report["skill"], "0.3:0.95")
        self.assertIn("0.3:0.95 (reacts in up to 0.3 s, taps 95%)", (out / "index.html").read_text())

if __name__ == "__main__":
    unittest.main()
