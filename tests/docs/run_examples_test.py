"""The example runner on documents of its own: it must run what is marked, skip what is not, and
fail on a failing or a missing example."""
import contextlib
import io
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import run_examples  # noqa: E402


class ExampleRunner(unittest.TestCase):
    def tree(self, readme, docs=None):
        root = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        (root / "README.md").write_text(readme)
        (root / "docs").mkdir()
        for name, text in (docs or {}).items():
            (root / "docs" / name).write_text(text)
        return root

    def runner(self, root):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = run_examples.main(["--root", str(root), "--bin", str(root)])
        return code, out.getvalue()

    def test_marked_blocks_run_and_others_do_not(self):
        root = self.tree("```sh example\ntouch \"$SCRATCH/x\" && echo made > ran.txt\n```\n"
                         "```sh\nexit 1\n```\n",
                         {"a.md": "text\n```sh example\ntest -d \"$SCRATCH\"\n```\n"})
        code, out = self.runner(root)
        self.assertEqual(code, 0, out)
        self.assertEqual((root / "ran.txt").read_text(), "made\n")
        self.assertIn("2 of 2 examples ran", out)

    def test_a_failing_command_anywhere_in_a_block_fails_it(self):
        for body in ("false\necho after\n", "false | cat\n", "undefined_command_of_no_kind\n"):
            with self.subTest(body=body):
                code, out = self.runner(self.tree("```sh example\n" + body + "```\n"))
                self.assertEqual(code, 1, out)
                self.assertIn("FAILED README.md:2", out)

    def test_no_example_at_all_fails(self):
        code, out = self.runner(self.tree("```sh\necho not marked\n```\n"))
        self.assertEqual(code, 1)
        self.assertIn("no example block", out)

    def test_an_unclosed_block_is_reported(self):
        with self.assertRaises(SystemExit) as raised:
            self.runner(self.tree("```sh example\necho open\n"))
        self.assertIn("never closed", str(raised.exception))


if __name__ == "__main__":
    unittest.main()
