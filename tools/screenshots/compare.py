#!/usr/bin/env python3
"""Compares two folders of screenshots (build/screenshots of two builds) pixel
for pixel: lists the images that differ with their count of differing pixels,
and those found in one folder only. Exit status 1 when any differs.

    tools/screenshots/compare.py OLD_DIR NEW_DIR [--diffs OUT_DIR]

Uses ImageMagick's `compare` (installed with the other tools); with --diffs,
writes a picture of each difference (the differing pixels in red) to OUT_DIR.
"""
import argparse
import os
import subprocess
import sys


def differing_pixels(old, new, diff_out):
    """The count of pixels that differ, or None when the sizes differ."""
    result = subprocess.run(["compare", "-metric", "AE", old, new, diff_out or "null:"],
                            capture_output=True, text=True)
    text = result.stderr.strip().split()
    if result.returncode == 2 or not text:
        return None
    try:
        return int(float(text[0]))
    except ValueError:
        return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--diffs", help="folder to write a picture of each difference to")
    args = parser.parse_args()
    old = {f for f in os.listdir(args.old) if f.endswith(".png")}
    new = {f for f in os.listdir(args.new) if f.endswith(".png")}
    if args.diffs:
        os.makedirs(args.diffs, exist_ok=True)
    differ = 0
    for name in sorted(old & new):
        out = os.path.join(args.diffs, name) if args.diffs else None
        count = differing_pixels(os.path.join(args.old, name), os.path.join(args.new, name), out)
        if count is None:
            print(f"{name}: sizes differ")
            differ += 1
        elif count:
            print(f"{name}: {count} pixels differ")
            differ += 1
        elif out and os.path.exists(out):
            os.remove(out)
    for name in sorted(old - new):
        print(f"{name}: only in {args.old}")
    for name in sorted(new - old):
        print(f"{name}: only in {args.new}")
    print(f"{len(old & new)} compared, {differ} differ, {len(old ^ new)} in one folder only")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
