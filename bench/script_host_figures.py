#!/usr/bin/env python3
"""Speed and memory figures of the script host, from a release build, as a
Markdown table: start-up to the first main menu, a record/play/edit session
of a 750-note tune, frame to RGB (the Google Benchmarks of cantoplex_bench),
the whole process from start to end on an empty script, and the Player on
big files next to files of a tenth of their size.

    python3 bench/script_host_figures.py [BUILD]     BUILD defaults to build/release
"""

import json
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release")
FRAME_MS = 1000 / 60
MB = 1024 * 1024
HEADER = ("; This file was created with the\r\n;\r\n; CANTOPLEX V0.01 - MUSIC FILE CREATOR\r\n"
          "; By:Brasswig\r\n; (C) Copyright 1991 Brasswig Inc.\r\n;\r\n; File:BIG.SND\r\n")


def build():
    subprocess.run(["cmake", "-S", ROOT, "-B", BUILD, "-DCMAKE_BUILD_TYPE=Release", "-DCANTOPLEX_TESTS=OFF"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", BUILD], check=True, stdout=subprocess.DEVNULL)


def benchmarks():
    out = subprocess.run([os.path.join(BUILD, "bench", "cantoplex_bench"), "--benchmark_format=json",
                          "--benchmark_filter=StartUpToMainMenu|RecordPlayEditSession750|FrameToRgb"],
                         check=True, capture_output=True, text=True).stdout
    return {b["name"].split("/")[0]: b for b in json.loads(out)["benchmarks"]}


def peak_kb(pid):
    """The high-water mark of the child's memory since it started its program
    (the system's rusage would count the memory of this Python process)."""
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def run(folder, script):
    """Runs the program on a script in the folder: real seconds, peak KB (as
    last seen while it ran, every two milliseconds), exit status."""
    path = os.path.join(folder, "figures.keys")
    with open(path, "w") as keys:
        keys.write(script)
    start = time.monotonic()
    child = subprocess.Popen([os.path.join(BUILD, "cantoplex"), "--script", path], cwd=folder,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    peak = 0
    while child.poll() is None:
        peak = max(peak, peak_kb(child.pid))
        time.sleep(0.002)
    return time.monotonic() - start, peak, child.returncode


def write_repeated(path, start, piece, size):
    pieces = 0
    with open(path, "w", newline="") as out:
        out.write(start)
        written = len(start)
        while written < size:
            out.write(piece)
            written += len(piece)
            pieces += 1
    return pieces


BIG_FILES = [
    ("50 MB of comments and notes", 50 * MB, lambda path, size: write_repeated(
        path, HEADER, "; part of a long tune\r\n" + "262,  20\r\n" * 4 + " " * 4000 + "0" * 4000 + "440,  20\r\n",
        size)),
    ("10 MB single line of notes", 10 * MB,
     lambda path, size: write_repeated(path, "", "262," + " " * 100 + "20," + " " * 100, size)),
    ("10 MB single field", 10 * MB, lambda path, size: write_repeated(path, "", "0" * 4096, size)),
    ("10 MB single comment", 10 * MB, lambda path, size: write_repeated(path, ";", "x" * 4096, size)),
    ("100 000 notes", 100000, lambda path, notes: write_repeated(path, HEADER, "262,  20\r\n", notes * 10)),
]

PLAY = "type 2\nkey Enter\ntype BIG\nkey Enter\nwait 100000000\nkey Shift\n"


def main():
    build()
    figures = benchmarks()
    rows = []
    start_up = figures["StartUpToMainMenu"]["real_time"]
    rows.append(("start-up to the first main menu (in-process)", f"{start_up:.3f} ms",
                 f"a 60 Hz frame, {FRAME_MS:.1f} ms"))
    with tempfile.TemporaryDirectory() as folder:
        runs = [run(folder, "") for _ in range(20)]
    seconds = sum(r[0] for r in runs) / len(runs)
    rows.append(("whole process on an empty script", f"{seconds * 1000:.1f} ms",
                 f"a 60 Hz frame, {FRAME_MS:.1f} ms"))
    session = figures["RecordPlayEditSession750"]
    rows.append(("record, play and edit a 750-note tune", f"{session['real_time']:.1f} ms",
                 f"its {session['virtual_s']:.0f} s of sound: {session['speedup']:.0f} times faster"))
    frame = figures["FrameToRgb"]
    rows.append(("frame to RGB (640 x 350)", f"{frame['real_time'] / 1000:.3f} ms", f"a 60 Hz frame, {FRAME_MS:.1f} ms"))
    for name, size, make in BIG_FILES:
        results = []
        for scale in (size // 10, size):
            with tempfile.TemporaryDirectory() as folder:
                make(os.path.join(folder, "BIG.SND"), scale)
                # The single field is a frequency and the comment is shown:
                # neither is the lone last field of the file.
                if name.endswith("field") or name.endswith("comment"):
                    with open(os.path.join(folder, "BIG.SND"), "a", newline="") as out:
                        out.write(("\r\n" if name.endswith("comment") else "") + "440, 20")
                results.append(run(folder, PLAY))
        (small_s, small_kb, small_status), (big_s, big_kb, big_status) = results
        rows.append((f"Player: {name}", f"{big_s:.2f} s, {big_kb} KB peak (status {big_status})",
                     f"a tenth of it: {small_s:.2f} s, {small_kb} KB (status {small_status})"))
    print("| figure | measured | limit or peer |\n|---|---|---|")
    for row in rows:
        print("| " + " | ".join(row) + " |")


if __name__ == "__main__":
    main()
