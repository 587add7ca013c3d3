"""Runs a command and writes the CPU-seconds (user + system) of it and every process it waited for
into a file: python3 cpu_seconds.py OUTPUT_FILE COMMAND [ARGS...]. Exits with the command's code."""
import resource
import subprocess
import sys


def main():
    output, command = sys.argv[1], sys.argv[2:]
    code = subprocess.call(command)
    used = resource.getrusage(resource.RUSAGE_CHILDREN)
    with open(output, "w") as f:
        f.write(f"{used.ru_utime + used.ru_stime:.1f}\n")
    sys.exit(code)


if __name__ == "__main__":
    main()
