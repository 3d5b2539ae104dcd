#!/usr/bin/env python3
"""Seeds the two fuzz targets with whole sessions.

    scripts/fuzz-seeds.py BUILD

writes BUILD/corpus/console and BUILD/corpus/interpreter from the golden
transcripts (tools/simconsole/tests/golden/*.keys, on the lab their "# args"
line names) and from the question bank's model answers (the commands a
simulation task expects, typed on each lab), and BUILD/console.dict: the
command words of control/interpreter/fuzz/commands.dict and the key escapes of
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


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build = sys.argv[1]
    names = labs(build)
    console = os.path.join(build, "corpus", "console")
    interpreter = os.path.join(build, "corpus", "interpreter")
    os.makedirs(console, exist_ok=True)
    os.makedirs(interpreter, exist_ok=True)
    answer_bytes = {"yes": b"\x01", "no": b"\x02", "cancel": b"\x03", "ok": b"\x01"}

    def write(folder, name, data):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)

    count = 0
    for name, lab, text, answers in golden_sessions():
        if lab not in names:
            continue
        n = names.index(lab)
        write(console, name, bytes([n]) + b"".join(answer_bytes.get(a, b"") for a in answers) + text)
        write(interpreter, name, bytes([n, 0]) + text)
        count += 1
    for name, text in model_answers():
        for n, lab in enumerate(names):
            write(console, "%s_lab%d" % (name, n), bytes([n]) + text)
            write(interpreter, "%s_lab%d" % (name, n), bytes([n, 0]) + text)
            count += 1
    with open(os.path.join(build, "console.dict"), "wb") as out:
        for part in (("control", "interpreter", "fuzz", "commands.dict"), ("control", "console", "fuzz", "keys.dict")):
            out.write(open(os.path.join(ROOT, *part), "rb").read())
    print("%d seeds for each target over %d labs" % (count, len(names)))


if __name__ == "__main__":
    main()
