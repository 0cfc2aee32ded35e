"""What the figures were measured on: the machine, the compiler and flags of the build, the commit."""

import datetime
import os
import platform
import subprocess


def _first_line(command, cwd=None):
    try:
        done = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                              timeout=30, check=False)
    except (OSError, subprocess.TimeoutExpired):
        return None
    lines = done.stdout.strip().splitlines()
    return lines[0].strip() if done.returncode == 0 and lines else None


def _proc_value(path, field):
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                name, _, value = line.partition(":")
                if name.strip() == field:
                    return value.strip()
    except OSError:
        pass
    return None


def read_cmake_cache(build_dir):
    """The entries of a build's CMakeCache.txt, by name without their type."""
    cache = {}
    try:
        with open(os.path.join(build_dir, "CMakeCache.txt"), encoding="utf-8", errors="replace") as f:
            for line in f:
                if line.startswith(("#", "//")) or "=" not in line:
                    continue
                name_type, _, value = line.rstrip("\n").partition("=")
                cache[name_type.split(":")[0]] = value
    except OSError:
        pass
    return cache


def describe(repo, build_dir, report_path=None):
    """(label, value) lines of the report's header. The report itself does not count as a change:
    every run rewrites it."""
    cpu = _proc_value("/proc/cpuinfo", "model name") or platform.processor() or "unknown"
    memory = _proc_value("/proc/meminfo", "MemTotal")
    if memory and memory.split()[0].isdigit():
        memory = f"{int(memory.split()[0]) / (1024 * 1024):.1f} GiB"
    cache = read_cmake_cache(build_dir)
    compiler_path = cache.get("CMAKE_CXX_COMPILER")
    compiler = (_first_line([compiler_path, "--version"]) if compiler_path else None) or "unknown"
    build_type = cache.get("CMAKE_BUILD_TYPE") or "unknown"
    flags = " ".join(f for f in (cache.get("CMAKE_CXX_FLAGS", ""),
                                 cache.get(f"CMAKE_CXX_FLAGS_{build_type.upper()}", "")) if f.strip())
    commit = _first_line(["git", "rev-parse", "--short=12", "HEAD"], cwd=repo) or "unknown"
    status = ["git", "status", "--porcelain", "--untracked-files=no"]
    if report_path:
        status += ["--", ".", f":(exclude){os.path.relpath(os.path.abspath(report_path), repo)}"]
    dirty = subprocess.run(status, cwd=repo,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                           check=False).stdout.strip() if commit != "unknown" else ""
    try:
        load = " ".join(f"{v:.2f}" for v in os.getloadavg())
    except OSError:
        load = "unknown"
    return [
        ("CPU", cpu),
        ("cores", f"{os.cpu_count()} logical"),
        ("memory", memory or "unknown"),
        ("kernel", f"{platform.system()} {platform.release()}"),
        ("compiler", compiler),
        ("build", f"{build_type}, flags `{flags}`" if flags else build_type),
        ("date", datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC")),
        ("commit", commit + (" with uncommitted changes" if dirty else "")),
        ("load average at start (1, 5, 15 min)", load),
    ]
