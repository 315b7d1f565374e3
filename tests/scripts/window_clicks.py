"""A first launch of the real program in a window on a real X server (Xvfb), played with the mouse
through xdotool as a person plays it: a click on Play starts the run, clicks on the road while the
tutorial holds the first enemy in the zone strike it, then nobody clicks and the enemies end the
run. The save then holds a best score above 0 and the report a kill.

Every wait is on something the program shows outside itself (its window, its save, its
preferences, its report), with generous time limits: a loaded machine only makes it slower.

Run by CTest with BLADEWOOD set to the program; needs Xvfb and xdotool (scripts/install-deps.sh).
"""

import gzip
import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

PROGRAM = os.environ.get("BLADEWOOD", "")
WINDOW_WIDTH, WINDOW_HEIGHT = 540, 960
# The Play button's centre in the window (the title screen is laid out on 1080 x 1920, halved here).
# During the run the same point is the road just before the character, where a click is a tap.
PLAY_X, PLAY_Y = 270, 580
LIMIT_SECONDS = 240.0  # for each wait; a loaded machine runs the game slowly, never wrongly


def wait_for(what, check, limit=LIMIT_SECONDS, every=0.1, between=None):
    """Calls check() until it returns something true; `between` runs before each new look."""
    deadline = time.monotonic() + limit
    while True:
        found = check()
        if found:
            return found
        if time.monotonic() > deadline:
            raise AssertionError("gave up waiting for " + what)
        if between:
            between()
        time.sleep(every)


def read_text(path):
    with open(path) as file:
        return file.read()


def read_save(path):
    """The save's document: gzip-compressed or plain XML."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    return data.decode("utf-8-sig")


@unittest.skipUnless(PROGRAM and shutil.which("Xvfb") and shutil.which("xdotool"),
                     "needs BLADEWOOD, Xvfb and xdotool")
class MouseInARealWindow(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="bladewood-clicks-")
        self.processes = []
        # Xvfb picks a free display itself and writes its number on the pipe.
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x1280x24", "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(self.xvfb)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        self.assertTrue(number.isdigit(), "Xvfb gave no display")
        self.env = dict(os.environ, DISPLAY=":" + number, SDL_AUDIODRIVER="dummy")
        self.env.pop("SDL_VIDEODRIVER", None)
        self.env.pop("WAYLAND_DISPLAY", None)

    def tearDown(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.kill()
                process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    def xdotool(self, *arguments, timeout=LIMIT_SECONDS):
        return subprocess.run(["xdotool", *arguments], env=self.env, capture_output=True, text=True,
                              timeout=timeout)

    def click(self, window, x, y):
        self.xdotool("mousemove", "--window", window, str(x), str(y), "click", "1")

    def test_clicks_start_a_run_kill_and_the_score_is_saved(self):
        data = os.path.join(self.folder, "data")
        report = os.path.join(self.folder, "report.json")
        log = open(os.path.join(self.folder, "log.txt"), "w")
        self.addCleanup(log.close)
        game = subprocess.Popen([PROGRAM, "--data-dir", data, "--report", report,
                                 "--window", "%dx%d" % (WINDOW_WIDTH, WINDOW_HEIGHT)],
                                env=self.env, stdout=log, stderr=subprocess.STDOUT)
        self.processes.append(game)
        save = os.path.join(data, "config.yox")
        preferences = os.path.join(data, "preferences.json")

        def window():
            found = self.xdotool("search", "--onlyvisible", "--name", "^Bladewood$", timeout=30)
            return found.stdout.split()[0] if found.returncode == 0 and found.stdout.split() else None

        def alive():
            self.assertIsNone(game.poll(), "the program ended early: " + read_text(log.name))

        def tutorial_played():
            return os.path.exists(preferences) and "HasPlayedTuto" in read_text(preferences)

        def best_score():
            if not os.path.exists(save):
                return 0
            found = re.search(r"<bestScore>(\d+)</bestScore>", read_save(save))
            return int(found.group(1)) if found else 0

        shown = wait_for("the window", window, between=alive)
        # The scene is built once the new save is written.
        wait_for("the new save", lambda: os.path.exists(save), between=alive)
        self.assertEqual(best_score(), 0)

        # Clicks at the Play button start the run; from then on the same clicks tap the road, where
        # they strike nothing until the tutorial freezes the first enemy in the zone: the click that
        # ends it strikes that enemy, and the game writes that the tutorial was played.
        def click_and_look():
            alive()
            self.click(shown, PLAY_X, PLAY_Y)
        wait_for("a click that ends the tutorial", tutorial_played, every=0.3, between=click_and_look)

        # Nobody clicks any more: the enemies reach the character and end the run, which is saved.
        score = wait_for("the run's end in the save", best_score, every=0.5, between=alive)
        self.assertGreater(score, 0)

        game.send_signal(signal.SIGTERM)  # a polite stop: the finished run is reported
        game.wait(timeout=LIMIT_SECONDS)
        log.close()
        with open(report) as file:
            runs = json.load(file)["runs"]
        self.assertEqual(len(runs), 1, read_text(log.name))
        self.assertGreaterEqual(runs[0]["kills"], 1)
        self.assertTrue(runs[0]["tutorial_shown"])
        self.assertEqual(runs[0]["score"], score)


if __name__ == "__main__":
    unittest.main(verbosity=2)
