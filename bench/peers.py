"""Times opening, recalculating and saving as Excel 97, as a whole process, beside other programs.

usage: peers.py DRIVER FOLDER    (the workbooks are made in FOLDER and kept there)
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import workloads

RUNS = 3


def measure(command, result, script=""):
    """The best seconds of several runs, each of which must write `result`, and the peak MB."""
    runs = []
    for _ in range(RUNS):
        result.unlink(missing_ok=True)
        start = time.perf_counter()
        # A child of this process would count our own memory as its peak.
        run = subprocess.run(["time", "-f", "%M", *command], input=script, text=True,
                             capture_output=True, check=True)
        seconds = time.perf_counter() - start
        if not result.exists():
            sys.exit(f"{command[0]} saved nothing: {run.stdout}{run.stderr}")
        runs.append((seconds, int(run.stderr.split()[-1]) / 1024))
    return min(runs)


def qalt(driver, source, result):
    return measure([driver], result, f"answer yes\nopen {source}\nrecalc\nsave {result}\n")


def gnumeric(source, result):
    return measure(["ssconvert", "--recalc", "-T", "Gnumeric_Excel:excel_biff8", source, result],
                   result)


def libreoffice(source, result):
    return measure(["soffice", "--headless", "--convert-to", "xls", "--outdir", result.parent,
                    source], result)


PEERS = [("Gnumeric", "ssconvert", gnumeric), ("LibreOffice", "soffice", libreoffice)]


def typing_milliseconds(driver, source, text):
    """The median time from Enter to the finished paint."""
    # Each entry ends in another digit, since one that changes nothing is not stored.
    entries = (f"select B2\ntype {text}{n}\nclock\nkey Enter\nclock\n" for n in range(9))
    script = f"open {source}\nrecalc\n" + "".join(entries)
    output = subprocess.run([driver], input=script, text=True, capture_output=True, check=True)
    return statistics.median(json.loads(line)["ms"] for line in output.stdout.splitlines()[1::2])


def print_row(cells):
    print("| " + " | ".join(cells) + " |", flush=True)


def main(driver, folder, scratch):
    os.environ.update(HOME=str(scratch), XDG_CONFIG_HOME=str(scratch), LC_ALL="C.UTF-8")
    workloads.make(folder / "full")
    workloads.make(folder / "quarter", divisor=4)
    peers = [(name, run) for name, program, run in PEERS if shutil.which(program)]

    titles = ["Job", "Qalt", *(name for name, _ in peers), "Qalt, a quarter of the rows"]
    print_row(titles)
    print_row(["---"] * len(titles))
    shares = []
    for name, _, _, contents in workloads.WORKLOADS:
        source = folder / "full" / name
        result = scratch / f"{source.stem}.xls"
        ours = qalt(driver, source, result)
        theirs = [run(source, result) for _, run in peers]
        quarter = qalt(driver, folder / "quarter" / name, result)
        print_row([f"{name}, {contents}",
                   *(f"{s:.2f} s, {mb:.0f} MB" for s, mb in [ours, *theirs, quarter])])
        if theirs:
            shares.append(ours[0] / min(theirs)[0])

    print()
    if shares:
        print(f"Qalt takes {statistics.geometric_mean(shares):.0%} of the faster peer's time "
              "(geometric mean).")
    number, formula = (typing_milliseconds(driver, folder / "full" / "model.xls", text)
                       for text in ("7", "=A1+7"))
    print(f"In model.xls, a typed number is recalculated and painted in {number:.0f} ms, "
          f"and a typed formula in {formula:.0f} ms.")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory() as temporary:
        main(sys.argv[1], Path(sys.argv[2]).resolve(), Path(temporary))
