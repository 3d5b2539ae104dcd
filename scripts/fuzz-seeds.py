#!/usr/bin/env python3
"""Seeds the two fuzz targets and writes their dictionaries.

    scripts/fuzz-seeds.py BUILD

writes short seeds to BUILD/seeds/console and BUILD/seeds/interpreter: the
first lines of each golden transcript (tools/simconsole/tests/golden/*.keys,
on the lab their "# args" line names; one seed per behaviour the transcripts
show) and of the question bank's model answers (the commands a simulation task
expects, typed on each lab). A short seed costs the fuzzer little per input and
leaves it room to grow sessions of its own. The whole sessions go to
BUILD/sessions/console and BUILD/sessions/interpreter, a corpus to pass by
hand when a run should start from them.

BUILD/interpreter.dict holds the words of the command tree (every keyword of
data/commands/*.tree) and the typical values of
control/interpreter/fuzz/values.dict, so that mutations make lines the tree
accepts; BUILD/console.dict adds the key escapes of
control/console/fuzz/keys.dict.

A console seed is one byte for the lab and the key script; an interpreter seed
is one byte for the lab and its first device, one for the user prompt, and the
lines. Labs are numbered as the targets number them: the default lab, then the
lab files of the application folder in name order.
"""
import glob
import os
import re
import sqlite3
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SEED_LINES = 6
# The first words of a tree line that are the tree language's own.
TREE_SYNTAX = {"kind", "mode", "define", "use", "end_cmd"}


def labs(build):
    folder = os.path.join(build, "app", "userconf_files")
    if not os.path.isdir(folder):
        folder = os.path.join(ROOT, "data", "userconf_files")
    return [""] + sorted(f for f in os.listdir(folder) if f.endswith((".con", ".exp")))


def golden_sessions():
    """(lab file, key script, message-box answers) of each golden transcript."""
    for keys in sorted(glob.glob(os.path.join(ROOT, "tools", "simconsole", "tests", "golden", "*.keys"))):
        text = open(keys, "rb").read()
        lab, answers = "", []
        if text.startswith(b"# args:"):
            first, _, text = text.partition(b"\n")
            args = first[len(b"# args:"):].split()
            for i, a in enumerate(args):
                if a == b"--lab" and i + 1 < len(args):
                    lab = args[i + 1].decode()
                if a == b"--answer" and i + 1 < len(args):
                    answers.append(args[i + 1].decode())
        yield os.path.basename(keys)[:-5], lab, text, answers


def model_answers():
    """The key script of each simulation task's expected commands."""
    bank = sqlite3.connect(":memory:")
    for sql in sorted(glob.glob(os.path.join(ROOT, "data", "bank", "*.sql"))):
        bank.executescript(open(sql, encoding="utf-8").read())
    rows = bank.execute("SELECT QId, Command, DevName, CmdVal1, CmdVal2, CmdVal3, CmdVal4 "
                        "FROM Simulator_commands WHERE Command <> 'NA' ORDER BY QId, [Index]").fetchall()
    scripts = {}
    device = {}
    for qid, command, dev, *values in rows:
        given = iter(v for v in values if v != "NA")
        line = re.sub(r"<[^>]*>", lambda m: next(given, m.group(0)), command)
        script = scripts.setdefault(qid, ["", "{DIAGRAM " + dev + "}"])
        if device.get(qid, dev) != dev:
            script.append("{DIAGRAM " + dev + "}")
        device[qid] = dev
        script.append(line)
    for qid, lines in sorted(scripts.items()):
        yield "model%d" % qid, ("\n".join(lines) + "\n").encode()


def first_lines(text, count):
    """The first `count` lines of a key script."""
    return b"".join(text.splitlines(keepends=True)[:count])


def tree_words():
    """Every keyword of the command tree sources, in name order."""
    words = set()
    for tree in glob.glob(os.path.join(ROOT, "data", "commands", "*.tree")):
        for line in open(tree, encoding="utf-8"):
            fields = line.split()
            if not fields or fields[0].startswith(("#", "<", '"')) or fields[0] in TREE_SYNTAX:
                continue
            words.add(fields[0])
    return sorted(words)


def write_dictionaries(build):
    def entry(word):
        return '"%s "\n' % word.replace("\\", "\\\\").replace('"', '\\"')

    def part(*path):
        return open(os.path.join(ROOT, "control", *path), "rb").read()

    words = "# The command tree's keywords (scripts/fuzz-seeds.py)\n" + "".join(entry(w) for w in tree_words())
    interpreter = words.encode() + part("interpreter", "fuzz", "values.dict") + b'"\\x0a"\n'
    with open(os.path.join(build, "interpreter.dict"), "wb") as out:
        out.write(interpreter)
    with open(os.path.join(build, "console.dict"), "wb") as out:
        out.write(interpreter + part("console", "fuzz", "keys.dict"))
    return len(words.splitlines()) - 1


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    names = labs(build)
    folders = {}
    for kind in ("seeds", "sessions"):
        for target in ("console", "interpreter"):
            folders[kind, target] = os.path.join(build, kind, target)
            os.makedirs(folders[kind, target], exist_ok=True)
    answer_bytes = {"yes": b"\x01", "no": b"\x02", "cancel": b"\x03", "ok": b"\x01"}

    def write(name, console, interpreter, text):
        """A session as both targets read it: whole and cut to its first lines."""
        for kind, body in (("sessions", text), ("seeds", first_lines(text, SEED_LINES))):
            for target, head in (("console", console), ("interpreter", interpreter)):
                with open(os.path.join(folders[kind, target], name), "wb") as f:
                    f.write(head + body)

    count = 0
    for name, lab, text, answers in golden_sessions():
        if lab not in names:
            continue
        n = names.index(lab)
        write(name, bytes([n]) + b"".join(answer_bytes.get(a, b"") for a in answers), bytes([n, 0]), text)
        count += 1
    for name, text in model_answers():
        for n, lab in enumerate(names):
            write("%s_lab%d" % (name, n), bytes([n]), bytes([n, 0]), text)
            count += 1
    words = write_dictionaries(build)
    print("%d seeds and sessions for each target over %d labs; %d command words" % (count, len(names), words))

if __name__ == "__main__":
    main()
