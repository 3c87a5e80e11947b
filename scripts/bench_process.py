#!/usr/bin/env python3
"""Whole-process figures of the console and the command-line tool, each the median of several runs.

Start times come from the console's own marks (KORVEL_START_MARKS); idle figures are read from
/proc while the console sits on its main page: CPU time (the scheduler's run time) and context switches of
every thread (a context switch is one wake-up of a thread that had gone to sleep, or a preemption).
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

SETTLE_S = 6.0


def cpu_seconds(pid):
    """CPU time of every thread, in nanoseconds from the scheduler (finer than clock ticks)."""
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                total += int(f.read().split()[0])
        except FileNotFoundError:
            continue
    return total / 1e9


def switches(pid):
    """Context switches per thread name, summed over the threads of that name."""
    out = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                status = dict(line.split(":", 1) for line in f if ":" in line)
        except FileNotFoundError:
            continue
        name = "main" if tid == str(pid) else status["Name"].strip()
        n = int(status["voluntary_ctxt_switches"]) + int(status["nonvoluntary_ctxt_switches"])
        out[name] = out.get(name, 0) + n
    return out


def peak_rss_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def console_run(korvel, args, idle_s, env):
    marks = {}
    got = threading.Event()
    start = time.time_ns()
    proc = subprocess.Popen([korvel, *args], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            env=env, text=True)

    def read():
        for line in proc.stderr:
            parts = line.split()
            if len(parts) == 3 and parts[0] == "korvel-mark":
                marks[parts[1]] = (int(parts[2]) - start) / 1e6
                if parts[1] == "main-page":
                    got.set()

    reader = threading.Thread(target=read, daemon=True)
    reader.start()
    try:
        if not got.wait(30):
            raise RuntimeError(f"korvel {' '.join(args)}: no main page within 30 s")
        # Idle means nobody touches the console: the start has settled and the caret has
        # stopped blinking (five seconds after the last input).
        time.sleep(SETTLE_S)
        cpu0, sw0, t0 = cpu_seconds(proc.pid), switches(proc.pid), time.monotonic()
        time.sleep(idle_s)
        cpu1, sw1, t1 = cpu_seconds(proc.pid), switches(proc.pid), time.monotonic()
        span = t1 - t0
        woke = {k: (sw1.get(k, 0) - sw0.get(k, 0)) / span for k in sw1}
        return {
            "first_frame_ms": marks["first-frame"],
            "main_page_ms": marks["main-page"],
            "idle_cpu_pct": 100 * (cpu1 - cpu0) / span,
            "wakeups_per_s": sum(woke.values()),
            "link_wakeups_per_s": sum(v for k, v in woke.items() if k.startswith("link-")),
            "main_wakeups_per_s": woke.get("main", 0),
            "peak_rss_mib": peak_rss_mib(proc.pid),
        }
    finally:
        proc.terminate()
        proc.wait()


def timed_run(cmd, env):
    start = time.monotonic()
    done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    if done.returncode != 0:
        raise RuntimeError(f"{' '.join(cmd)} failed ({done.returncode})")
    return (time.monotonic() - start) * 1000


def median_of(runs, key):
    return statistics.median(r[key] for r in runs)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", required=True, help="folder with korvel and korvelctl")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--idle", type=float, default=10.0, help="seconds of idle sampling")
    a = ap.parse_args()

    home = tempfile.mkdtemp(prefix="korvel-bench-")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", KORVEL_START_MARKS="1", HOME=home,
               XDG_RUNTIME_DIR=home, XDG_CONFIG_HOME=home)
    korvel = os.path.join(a.bin, "korvel")
    korvelctl = os.path.join(a.bin, "korvelctl")

    offline = [console_run(korvel, ["--model", "R12"], a.idle, env) for _ in range(a.runs)]
    sim = [console_run(korvel, ["--simulate", "R12"], a.idle, env) for _ in range(a.runs)]
    dump = [timed_run([korvelctl, "--device", "sim:R12", "dump"], env) for _ in range(a.runs)]

    rows = [
        ("start to first frame, offline (--model R12)", f"{median_of(offline, 'main_page_ms'):.0f} ms", "<= 250 ms"),
        ("start to main page with a simulated R12's values", f"{median_of(sim, 'main_page_ms'):.0f} ms", "<= 450 ms"),
        ("  (first frame with the simulated R12)", f"{median_of(sim, 'first_frame_ms'):.0f} ms", ""),
        ("korvelctl --device sim:R12 dump, whole process", f"{statistics.median(dump):.0f} ms", "<= 250 ms"),
        ("peak resident memory, window with a processor", f"{median_of(sim, 'peak_rss_mib'):.1f} MiB", "<= 60 MiB"),
        ("  (peak resident memory offline)", f"{median_of(offline, 'peak_rss_mib'):.1f} MiB", ""),
        ("idle CPU with a processor", f"{median_of(sim, 'idle_cpu_pct'):.2f} %", "<= 0.3 %"),
        ("idle CPU offline", f"{median_of(offline, 'idle_cpu_pct'):.2f} %", "<= 0.2 %"),
        ("wake-ups/s idle with a processor, all threads", f"{median_of(sim, 'wakeups_per_s'):.0f}", "<= 60"),
        ("  (of which the main thread)", f"{median_of(sim, 'main_wakeups_per_s'):.0f}", ""),
        ("  (of which the link threads)", f"{median_of(sim, 'link_wakeups_per_s'):.0f}", ""),
        ("wake-ups/s idle offline, all threads", f"{median_of(offline, 'wakeups_per_s'):.0f}", "<= 60"),
        ("  (of which the main thread)", f"{median_of(offline, 'main_wakeups_per_s'):.0f}", ""),
    ]
    width = max(len(r[0]) for r in rows)
    print(f"{'figure':<{width}}  {'now':>12}  goal")
    for name, value, goal in rows:
        print(f"{name:<{width}}  {value:>12}  {goal}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
