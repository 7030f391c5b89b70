#!/usr/bin/env python3
"""How long the tuned challenges take a bot to win, over seeds, headless.

  tools/pace_figures.py [--binary B] [--assets DIR] [--pace human|default] [--seeds N]

Tug of war and the final: seconds from the start of play to the result;
marbles: throws (marbles handed out) until the win. Prints one row per
challenge: every seed's figure, then min / median / max of the wins.
"""
import argparse
import json
import os
import statistics
import subprocess
import tempfile

here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run(args, scene, seed):
    with tempfile.NamedTemporaryFile(suffix=".jsonl") as trace:
        cmd = [args.binary, "--headless", "--scene", scene, "--autoplay", "win", "--seconds",
               "120", "--prefs", ":memory:", "--seed", str(seed), "--trace", trace.name]
        if args.pace != "default":
            cmd += ["--bot-pace", args.pace]
        if args.assets:
            cmd += ["--assets", args.assets]
        subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        return [json.loads(line) for line in open(trace.name)]


def first(trace, pred):
    return next((e["t"] for e in trace if pred(e)), None)


def shown(path, value=True):
    return lambda e: e.get("k") == "active" and e.get("path") == path and e.get("value") == value


def log(*msgs):
    return lambda e: e.get("k") == "log" and e.get("msg") in msgs


def sound(*names):
    return lambda e: e.get("k") == "sound" and e.get("name") in names


def figure(scene, trace):
    if scene == "marbles":
        return sum(1 for e in trace if e.get("k") == "analytics" and e.get("name") == "Marble Game")
    if scene == "tugofwar":
        start, end = first(trace, shown("/Canvas/GaugePanel")), first(trace, log("win", "lose"))
    else:
        start = first(trace, shown("/Canvas/StartPanel", False))
        end = first(trace, sound("win", "lose"))
    return round(end - start, 2) if start is not None and end is not None else None


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--binary", default=os.path.join(here, "build/release/laststanding"))
    p.add_argument("--assets", default="")
    p.add_argument("--pace", default="human", choices=["human", "default"])
    p.add_argument("--seeds", type=int, default=8)
    args = p.parse_args()
    for scene in ["tugofwar", "marbles", "final"]:
        rows, wins = [], []
        for seed in range(1, args.seeds + 1):
            trace = run(args, scene, seed)
            won = first(trace, shown("/Canvas/WinPanel")) is not None
            f = figure(scene, trace)
            rows.append(f"{f}{'' if won else ' (lost)'}")
            if won and f is not None:
                wins.append(f)
        spread = "no wins"
        if wins:
            spread = f"{min(wins)} / {round(statistics.median(wins), 2)} / {max(wins)}"
            spread += f", mean {round(statistics.mean(wins), 2)}"
        print(f"{scene:9} {args.pace:8} won {len(wins)}/{args.seeds}  min/median/max {spread}  "
              f"[{', '.join(rows)}]")


if __name__ == "__main__":
    main()
