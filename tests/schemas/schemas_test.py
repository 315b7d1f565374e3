"""The JSON schemas of data/schema against the shipped data files and against the program's own
readers: every shipped file names its schema and validates; on a table of changed values the
program and the schema both refuse (or, at the edges of the ranges, both accept), so that an editor
underlines what the game would refuse."""

import copy
import json
import os
import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

import jsonschema
from jsonschema import Draft202012Validator

REPO = Path(__file__).resolve().parent.parent.parent
DATA = REPO / "data"
SCHEMAS = DATA / "schema"
PROGRAM = os.environ.get("BLADEWOOD")

# (file, JSON pointer, value): the pointer names a field of the shipped file (replaced) or a new key
# of one of its objects (added).
REFUSED = [
    ("enemies.json", "/kinds/0/speed", 61),
    ("enemies.json", "/kinds/0/speed", 0),
    ("enemies.json", "/kinds/0/speed", "fast"),
    ("enemies.json", "/kinds/0/poolSize", 257),
    ("enemies.json", "/kinds/0/poolSize", 2.5),
    ("enemies.json", "/kinds/0/color", [1, 1, 1]),
    ("enemies.json", "/kinds/0/body", [1.0, 0, 1.0]),
    ("enemies.json", "/kinds/0/limbs/0/mass", -1),
    ("enemies.json", "/kinds/0/limbs/0/heavy", 1),
    ("enemies.json", "/kinds/0/colour", [1, 1, 1, 1]),
    ("enemies.json", "/kinds", []),
    ("enemies.json", "/brokenApart/speedForce", [0.5, 1001]),
    ("enemies.json", "/$schema", 5),
    ("world.json", "/player/baseHealth", 100),
    ("world.json", "/player/invincibilityTime", -0.5),
    ("world.json", "/player/strikeEffects/slash/particles", 0),
    ("world.json", "/weapon/markThickness", 0.6),
    ("world.json", "/weapon/hitZone", [5.0, 2.2]),
    ("world.json", "/camera/pitch", 91),
    ("world.json", "/camera/fieldOfView", 171),
    ("world.json", "/decorations/0/axis", "sideways"),
    ("world.json", "/fogBank/sprite", "moon"),
    ("world.json", "/fogBank/size", [480.0, 0]),
    ("world.json", "/zoning/day/skybox/numbers/_Exposure", 101),
    ("world.json", "/road/parts", [{"trees": []}]),
    ("world.json", "/road/parts/0/trees/0/height", 0),
    ("world.json", "/road/trunk/scale", [0.08, 0.4, 11]),
    ("world.json", "/hitEffect/speed", 101),
    ("world.json", "/extra", True),
    ("spawning.json", "/brackets/minSize", 0),
    ("spawning.json", "/brackets/cut", -1),
    ("spawning.json", "/spawnPoints/0/spawnRate/0/value", -0.1),
    ("spawning.json", "/spawnPoints/0/spawnRate/0/time", 3601),
    ("spawning.json", "/spawnPoints/0/timeBetweenSpawns/0/value", 0),
    ("spawning.json", "/spawnPoints/0/spawnRate/0/tangent", "cubic"),
    ("spawning.json", "/spawnPoints/0/enemy", 3),
    ("levels.json", "/loop", 0),
    ("levels.json", "/movements/0/speedByLevel/0/value", 61),
    ("levels.json", "/levels/0/enemies/0/offset", [0.0, 0.0]),
    ("levels.json", "/levels/0/enemies", []),
    ("levels.json", "/comment", 7),
    ("scoring.json", "/rows/0/threshold", 0),
    ("scoring.json", "/rows/0/threshold", 1000001),
    ("scoring.json", "/rows/0/multiplier", 101),
    ("scoring.json", "/rows", []),
    ("settings.json", "/support/address", "support.example"),
    ("settings.json", "/support/address", "support @example"),
    ("settings.json", "/licence/url", "ftp://bladewood.example"),
    ("settings.json", "/save/form", "zip"),
    ("settings.json", "/adverts/testMode", "yes"),
    ("sounds.json", "/effects/0/layers/0/gain", 1.5),
    ("sounds.json", "/effects/1/layers/0/frequency", 22050),
    ("sounds.json", "/effects/1/layers/0/frequency", [1760]),
    ("sounds.json", "/effects/0/layers/0/wave", "pulse"),
    ("sounds.json", "/effects/0/layers/0/envelope/sustain", 2),
    ("sounds.json", "/effects/0/layers", []),
    ("sounds.json", "/tracks/0/bars", 0),
    ("sounds.json", "/tracks/0/voices/0/step", 0),
    ("sounds.json", "/music/crossfadeAtMultiplier", 101),
    ("sounds.json", "/soundMap/enemyLightHits", []),
    ("sounds.json", "/soundMap/panHalfWidth", 0),
    ("catalogue.json", "/shop/categories/0/items/1/price", -1),
    ("catalogue.json", "/shop/categories/0/items/1/price", 100000001),
    ("catalogue.json", "/shop/categories/0/items/1/id", 1000000),
    ("catalogue.json", "/shop/categories/0/items/1/kind", "cloak"),
    ("catalogue.json", "/shop/categories/1/items/1/weaponModel", "weapons/ash-branch"),
    ("catalogue.json", "/shop/categories/1/name", "Cloaks\u0001"),
    ("catalogue.json", "/upgrades/tracks/1/steps/1/value", 0),
    ("catalogue.json", "/upgrades/tracks/0/steps/1/value", 101),
    ("catalogue.json", "/upgrades/tracks/0/stat", "speed"),
    ("catalogue.json", "/upgrades/basicUpgrades/0/effect", "extraSpeed"),
    ("screens.json", "/screens/title/kind", "box"),
    ("screens.json", "/screens/title/children/0/rect/anchor", [0.5, 1.5]),
    ("screens.json", "/screens/title/children/0/rect/pivot", [0.5, 0.5]),
    ("screens.json", "/screens/title/children/0/name", "Title/Plate"),
    ("screens.json", "/screens/title/children/1/fontSize", 0),
    ("screens.json", "/screens/title/children/1/align", "justify"),
    ("screens.json", "/screens/title/children/1/colour", [1, 1, 1, 1]),
    ("screens.json", "/templates/shopTab/kind", "image"),
    ("screens.json", "/screens/debug", None),
    ("screens.json", "/$schema", 5),
    ("sprites.json", "/sprites/0/shapes/0/disc", [0.5, 0.5]),
    ("sprites.json", "/sprites/0/shapes/0/disc", [0.5, 0.5, 2.5]),
    ("sprites.json", "/sprites/0/shapes/0/ring", [0.5, 0.5, 0.3, 0.1]),
    ("sprites.json", "/sprites/0/shapes/0/cut", "yes"),
    ("sprites.json", "/sprites/0/key", ""),
    ("models.json", "/looks/weapon", [1, 1, 1, 1]),
    ("models.json", "/looks/skin", [1, 1, 1, 2]),
    ("models.json", "/character/strike/keys/0", [0.0, 0.0, 0.0]),
    ("models.json", "/character/strike/keys/1/0", 1.5),
    ("models.json", "/character/parts/0/shapes/0/mesh", "cone"),
    ("models.json", "/character/parts/0/at", [0, 21, 0]),
    ("models.json", "/character/runCyclesPerSecond", 0),
    ("models.json", "/enemies/Goblin/limbs/Head/mesh", "cone"),
    ("models.json", "/weapons/weapons~1ash-branch", []),
    ("models.json", "/emblem/weaponScale", 21),
]

# Values at the very edges of the readers' ranges: both accept them.
ACCEPTED = [
    ("enemies.json", "/kinds/0/speed", 60),
    ("enemies.json", "/kinds/0/poolSize", 256),
    ("enemies.json", "/kinds/0/score", 0),
    ("world.json", "/weapon/markThickness", 0.5),
    ("world.json", "/camera/pitch", -90),
    ("world.json", "/player/baseHealth", 99),
    ("world.json", "/camera/fieldOfView", 170),
    ("spawning.json", "/brackets/maxSize", 10000),
    ("spawning.json", "/spawnPoints/2/spawnRate/0/value", 0),
    ("scoring.json", "/rows/4/threshold", 1000000),
    ("settings.json", "/licence/url", ""),
    ("settings.json", "/licence/url", "http://bladewood.example"),
    ("sounds.json", "/effects/0/layers/0/gain", 1),
    ("sounds.json", "/effects/1/layers/0/frequency", 22049),
    ("catalogue.json", "/shop/categories/0/items/4/price", 100000000),
    ("catalogue.json", "/shop/categories/0/items/4/id", 999999),
    ("screens.json", "/screens/title/children/1/fontSize", 1000),
    ("sprites.json", "/sprites/0/shapes/0/disc", [-1, 2, 0.5]),
    ("models.json", "/emblem/weaponScale", 20),
    ("models.json", "/character/strike/keys/4/0", 1),
]


def pointer_tokens(pointer):
    return [token.replace("~1", "/").replace("~0", "~") for token in pointer.split("/")[1:]]


def changed(document, pointer, value):
    """The document with the pointer's field replaced, or added to an object that has no such key."""
    document = copy.deepcopy(document)
    *parents, last = pointer_tokens(pointer)
    target = document
    for token in parents:
        target = target[int(token)] if isinstance(target, list) else target[token]
    if isinstance(target, list):
        target[int(last)] = value
    else:
        target[last] = value
    return document


def related(path_a, path_b):
    """One path lies within the other (an error may name the list or the object around a value)."""
    a, b = pointer_tokens(path_a) if path_a else [], pointer_tokens(path_b) if path_b else []
    shorter = min(len(a), len(b))
    return a[:shorter] == b[:shorter]


def pointer_of(error):
    return "".join("/" + str(token).replace("~", "~0").replace("/", "~1") for token in error.absolute_path)


def load_schemas():
    store = {}
    for path in SCHEMAS.glob("*.schema.json"):
        schema = json.loads(path.read_text())
        Draft202012Validator.check_schema(schema)
        store[path.resolve().as_uri()] = schema
    return store


class Schemas(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.store = load_schemas()
        cls.documents = {path.name: json.loads(path.read_text()) for path in DATA.glob("*.json")}

    def validator(self, name):
        uri = (SCHEMAS / self.documents[name]["$schema"].removeprefix("schema/")).resolve().as_uri()
        schema = self.store[uri]
        return Draft202012Validator(schema, resolver=jsonschema.RefResolver(uri, schema, store=self.store))

    def schema_errors(self, name, document):
        return list(self.validator(name).iter_errors(document))

    def program_refusal(self, name, document):
        """What `bladewood check` says of a content folder holding the document as `name`, or None when
        it finds no fault."""
        with tempfile.TemporaryDirectory(prefix="bladewood-schemas-") as scratch:
            content = Path(scratch) / "content"
            shutil.copytree(DATA, content)
            (content / name).write_text(json.dumps(document, indent=1))
            result = subprocess.run([PROGRAM, "check", "--content-dir", str(content)],
                                    capture_output=True, text=True, timeout=120)
            if result.returncode == 0:
                return None
            self.assertEqual(result.returncode, 1, result.stderr)
            return result.stdout + result.stderr

    def test_every_shipped_file_names_its_schema_and_validates(self):
        names = sorted(self.documents)
        self.assertGreaterEqual(len(names), 11)
        for name in names:
            with self.subTest(file=name):
                self.assertEqual(self.documents[name].get("$schema"), "schema/" + name.removesuffix(".json") + ".schema.json")
                errors = self.schema_errors(name, self.documents[name])
                self.assertEqual([], [f"{error.json_path}: {error.message}" for error in errors])
        shared = {"common.schema.json"}
        described = {path.name.removesuffix(".schema.json") + ".json" for path in SCHEMAS.glob("*.schema.json")
                     if path.name not in shared}
        self.assertEqual(described, set(names), "a schema without its data file, or a data file without a schema")

    @unittest.skipUnless(PROGRAM, "needs BLADEWOOD, the built program")
    def test_what_the_program_refuses_the_schema_refuses(self):
        for name, pointer, value in REFUSED:
            with self.subTest(file=name, pointer=pointer, value=value):
                document = changed(self.documents[name], pointer, value)
                errors = self.schema_errors(name, document)
                self.assertTrue(errors, "the schema accepts it")
                self.assertTrue(any(related(pointer_of(error), pointer) for error in errors),
                                [error.json_path for error in errors])
                refusal = self.program_refusal(name, document)
                self.assertIsNotNone(refusal, "the program accepts it")
                named = re.search(re.escape(name) + r": (/[^:]*)?:? ", refusal)
                self.assertIsNotNone(named, refusal)
                # The field itself, the list or object around it, or a field it conflicts with beside it.
                self.assertTrue(related(named.group(1) or "", pointer.rsplit("/", 1)[0]), refusal)

    @unittest.skipUnless(PROGRAM, "needs BLADEWOOD, the built program")
    def test_values_at_the_edges_of_the_ranges_are_accepted_by_both(self):
        for name, pointer, value in ACCEPTED:
            with self.subTest(file=name, pointer=pointer, value=value):
                document = changed(self.documents[name], pointer, value)
                self.assertEqual([], [error.message for error in self.schema_errors(name, document)])
                self.assertIsNone(self.program_refusal(name, document))


if __name__ == "__main__":
    unittest.main()
