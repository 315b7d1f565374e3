"""The documents' pictures are the current build's: scripts/screens.sh draws every one of them again
and each must match the committed docs/screens/<name>.png. Mesa's software renderer may round a few
pixels differently on another processor, so a picture matches when it has the same size and at most
MAX_CHANGED_SHARE of its pixels differ by more than TOLERANCE in a channel; a moved label, a new
colour or another frame changes far more than that."""
import os
import pathlib
import subprocess
import sys
import tempfile
import unittest

import matplotlib.image
import numpy

ROOT = pathlib.Path(__file__).resolve().parents[2]
TOLERANCE = 24 / 255
MAX_CHANGED_SHARE = 0.002


def changed_share(a, b):
    differs = numpy.abs(a[..., :3].astype(float) - b[..., :3].astype(float)).max(axis=2) > TOLERANCE
    return float(differs.mean())


class Screens(unittest.TestCase):
    def test_every_picture_of_the_documents_is_what_the_build_draws(self):
        committed = sorted((ROOT / "docs" / "screens").glob("*.png"))
        self.assertTrue(committed, "docs/screens/ holds no picture")
        with tempfile.TemporaryDirectory() as out:
            # Under the sanitizers the pictures are the point, not leaks: Mesa's offscreen EGL keeps a
            # little memory in a module LeakSanitizer cannot name (the window tests check our own).
            env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0:abort_on_error=1")
            done = subprocess.run(["bash", str(ROOT / "scripts" / "screens.sh"), "--out", out,
                                   "--program", os.environ["BLADEWOOD"]],
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)
            self.assertEqual(done.returncode, 0, done.stdout)
            drawn = {p.name for p in pathlib.Path(out).glob("*.png")}
            self.assertEqual(drawn, {p.name for p in committed},
                             "the script and docs/screens/ name other pictures: run scripts/screens.sh")
            for picture in committed:
                with self.subTest(picture=picture.name):
                    old = matplotlib.image.imread(picture)
                    new = matplotlib.image.imread(pathlib.Path(out) / picture.name)
                    self.assertEqual(old.shape, new.shape)
                    share = changed_share(old, new)
                    self.assertLessEqual(share, MAX_CHANGED_SHARE,
                                         f"{picture.name}: {share:.1%} of the pixels changed: run "
                                         "scripts/screens.sh, look at the pictures, and commit them")


if __name__ == "__main__":
    sys.exit(unittest.main())
