#!/usr/bin/env python3
"""Markdown tables of bench_game_bench's JSON output (--benchmark_format=json or --benchmark_out).

    bench/game_table.py after.json              # one column per figure
    bench/game_table.py before.json after.json  # each cell "before -> after"

One table per show (the BM_Show runs: a show started by the player's pick, each in a fresh process)
and one per scene (the whole-game runs: Splash, Lobby and Lab from the run from the splash, Washing
from it and from the bath's own run). Figures in milliseconds: the heaviest frame without drawing
(process CPU, the background makers' threads included; wall time; and wall time with the frames
paced at 60 a second as in a window, which gives the makers their time), the heaviest drawn frame
on the automatic thread count (wall), the heaviest and average frame drawn on one thread (wall),
and on one thread the heaviest drawing alone (without the pictures made as they were first drawn)
and the most time a frame spent making such pictures. With repetitions (--benchmark_repetitions)
each figure is the median of the runs.
"""
import json
import statistics
import sys

# (column title, variant, counter suffix)
COLUMNS = [
    ("no-draw max (CPU)", "drawing:0/bands:0", "max_ms"),
    ("no-draw max (wall)", "drawing:0/bands:0", "wall_max_ms"),
    ("no-draw paced max (wall)", "drawing:0/bands:0/paced:1", "wall_max_ms"),
    ("drawn max (wall)", "drawing:1/bands:0", "wall_max_ms"),
    ("1 thread max (wall)", "drawing:1/bands:1", "wall_max_ms"),
    ("1 thread avg (wall)", "drawing:1/bands:1", "wall_avg_ms"),
    ("1 thread drawing max", "drawing:1/bands:1", "raster_max_ms"),
    ("1 thread pictures max", "drawing:1/bands:1", "pictures_max_ms"),
]
SCENES = [("Splash", "bath:0"), ("Lobby", "bath:0"), ("Lab", "bath:0"), ("Washing", "bath:0"), ("Washing", "bath:1")]


def load(path):
    """{run name without iterations: {counter: [values]}, "label" in its own key}."""
    with open(path) as f:
        data = json.load(f)
    runs = {}
    for b in data.get("benchmarks", []):
        if b.get("run_type", "iteration") != "iteration" or b.get("error_occurred"):
            continue
        # Runs of before the paced variant existed have no "paced" part in their names.
        name = b.get("run_name", b["name"]).replace("/iterations:1", "").replace("/paced:0", "")
        run = runs.setdefault(name, {"label": b.get("label", "")})
        for key, value in b.items():
            if isinstance(value, (int, float)) and key.endswith("_ms"):
                run.setdefault(key, []).append(value)
    return runs


def figure(runs, name, counter):
    values = runs.get(name, {}).get(counter)
    return statistics.median(values) if values else None


def cell(values):
    shown = ["-" if v is None else f"{v:.1f}" for v in values]
    return " -> ".join(shown)


def table(title, rows, files):
    print(f"| {title} | " + " | ".join(c[0] for c in COLUMNS) + " |")
    print("|---|" + "---:|" * len(COLUMNS))
    for label, lookups in rows:
        cells = [cell([figure(runs, name, counter) for runs in files]) for name, counter in lookups]
        print(f"| {label} | " + " | ".join(cells) + " |")
    print()


def main(paths):
    files = [load(p) for p in paths]
    products = []
    for runs in files:
        for name, run in runs.items():
            if name.startswith("BM_Show/"):
                product = name.split("/")[1]
                if product not in [p for p, _ in products]:
                    products.append((product, run["label"]))
    show_rows = []
    for product, label in products:
        lookups = [(f"BM_Show/{product}/{variant}", f"show_{suffix}") for _, variant, suffix in COLUMNS]
        show_rows.append((f"{product} ({label})" if label else product, lookups))
    if show_rows:
        table("show (from the pick)", show_rows, files)
    scene_rows = []
    for scene, bath in SCENES:
        lookups = []
        for _, variant, suffix in COLUMNS:
            drawing, bands, *paced = variant.split("/")
            name = "/".join(["BM_WholeGameUnderAutoplay", drawing, bath, bands] + paced)
            lookups.append((name, f"{scene}_{suffix}"))
        scene_rows.append((f"{scene} ({'bath run' if bath == 'bath:1' else 'whole game'})", lookups))
    table("scene", scene_rows, files)


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    main(sys.argv[1:])
