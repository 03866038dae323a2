#!/usr/bin/env python3
"""Levels of sine tones in a recording of the test sound server.

Reads 48 kHz mono s16le (as parecord writes it), measures the level of each
asked frequency in 50 ms windows (Hann-windowed Goertzel, dBFS of the sine's
amplitude) and answers one question, printing its figures and exiting 0 once
the recording holds the answer, 1 while it does not yet:

  heard FREQ        a run of the tone that has ended: prints its median level
  gap FREQ          tone, a pause, tone again that has ended: prints the median
                    tone level and the loudest window inside the pause
  during FREQ OTHER a run of OTHER that has ended: prints OTHER's median level
                    and the loudest window of FREQ while OTHER sounded

The server's own 440 Hz tone stays far below the window's side lobes at the
frequencies the tests use (3 kHz and more).
"""
import array
import math
import statistics
import sys

RATE = 48000
WINDOW = 2400
ON = -30.0  # a tone that is heard
ENDED = 6  # windows without it after a run


def levels(samples, frequency):
    hann = [0.5 - 0.5 * math.cos(2 * math.pi * i / (WINDOW - 1)) for i in range(WINDOW)]
    coefficient = 2 * math.cos(2 * math.pi * frequency / RATE)
    result = []
    for start in range(0, len(samples) - WINDOW + 1, WINDOW):
        s1 = s2 = 0.0
        for i in range(WINDOW):
            s0 = samples[start + i] / 32768.0 * hann[i] + coefficient * s1 - s2
            s2, s1 = s1, s0
        power = s1 * s1 + s2 * s2 - coefficient * s1 * s2
        amplitude = 4 * math.sqrt(max(power, 0.0)) / WINDOW
        result.append(20 * math.log10(max(amplitude, 1e-9)))
    return result


def runs(values):
    """(first, end) index pairs of the windows at or above ON."""
    found, first = [], None
    for i, value in enumerate(values):
        if value >= ON and first is None:
            first = i
        elif value < ON and first is not None:
            found.append((first, i))
            first = None
    if first is not None:
        found.append((first, len(values)))
    return [run for run in found if run[1] - run[0] >= 3]


def main():
    question, path = sys.argv[1], sys.argv[2]
    samples = array.array("h")
    with open(path, "rb") as file:
        data = file.read()
    samples.frombytes(data[: len(data) - len(data) % 2])
    frequency = float(sys.argv[3])
    tone = levels(samples, frequency)
    if question == "heard":
        found = runs(tone)
        if not found or len(tone) - found[0][1] < ENDED:
            return 1
        first, end = found[0]
        print(f"{statistics.median(tone[first:end]):.1f}")
        return 0
    if question == "gap":
        found = runs(tone)
        # Answered only once playing has ended, so that the next Space starts
        # playing again rather than pausing.
        if len(found) < 2 or len(tone) - found[1][1] < ENDED:
            return 1
        (first, end), (again, _) = found[0], found[1]
        inside = tone[end + 1 : again - 1] or [-180.0]
        print(f"{statistics.median(tone[first:end]):.1f} {max(inside):.1f}")
        return 0
    if question == "during":
        other = levels(samples, float(sys.argv[4]))
        found = runs(other)
        if not found or len(other) - found[0][1] < ENDED:
            return 1
        first, end = found[0]
        print(f"{statistics.median(other[first:end]):.1f} {max(tone[first + 1 : end - 1]):.1f}")
        return 0
    return 2


if __name__ == "__main__":
    sys.exit(main())
