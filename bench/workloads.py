"""The workbooks on which whole runs of Qalt and its peers are timed."""
import csv
import random

import xlwt


def ledger(count):
    """Ten columns of texts and numbers."""
    chance = random.Random(1)
    for row in range(count):
        customer = f"customer {chance.randrange(count)}"
        amounts = [round(chance.uniform(0, 1e4), 2) for _ in range(7)]
        yield [row, customer, f"region {row % 20}", *amounts]


def model(count):
    """Four formulas a row: arithmetic, a branch, a sum and a running total."""
    for n in range(1, count + 1):
        total = f"=F{n - 1}+E{n}" if n > 1 else "=E1"
        yield [n % 97, n % 13 + 0.5, f"=A{n}*B{n}+$A$1", f"=IF(C{n}>500,C{n}*0.9,C{n})",
               f"=SUM(A{n}:D{n})", total]


def chain(count):
    """Each formula reads the one below it, which is the worst order to be stored in."""
    for n in range(1, count):
        yield [f"=A{n + 1}+1"]
    yield [1]


def lookup(count):
    """Every fifth row scans the whole table twice."""
    for n in range(1, count + 1):
        scans = [f"=VLOOKUP({n - 1},$A$1:$B${count},2,FALSE)",
                 f"=SUMIF($C$1:$C${count},C{n},$B$1:$B${count})"]
        yield [n * 7 % count, n * 1.5, f"key {n % 50}", *(scans if n % 5 == 0 else [])]


# File name, rows, their full count, and what the file holds.
WORKLOADS = [
    ("ledger.csv", ledger, 60_000, "600,000 cells"),
    ("ledger.xls", ledger, 60_000, "the same"),
    ("model.xls", model, 60_000, "240,000 formulas"),
    ("chain.xls", chain, 60_000, "60,000 deep"),
    ("lookup.xls", lookup, 5_000, "2,000 scans of 5,000 rows"),
]


def write(path, rows):
    if path.suffix == ".csv":
        with open(path, "w", newline="") as file:
            csv.writer(file).writerows(rows)
        return
    book = xlwt.Workbook()
    sheet = book.add_sheet("Data")
    for r, row in enumerate(rows):
        for c, value in enumerate(row):
            is_formula = isinstance(value, str) and value.startswith("=")
            sheet.write(r, c, xlwt.Formula(value[1:]) if is_formula else value)
    book.save(str(path))


def make(folder, divisor=1):
    """Writes the workbooks that the folder lacks, with their rows divided by that number."""
    folder.mkdir(parents=True, exist_ok=True)
    for name, rows, count, _ in WORKLOADS:
        if not (folder / name).exists():
            unfinished = folder / f"unfinished-{name}"
            write(unfinished, rows(count // divisor))
            unfinished.rename(folder / name)
