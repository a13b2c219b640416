"""Runs a command on a new pseudo-terminal and answers its prompts.

Usage: tty_driver.py ANSWER [ANSWER ...] -- COMMAND [ARG ...]
Each ANSWER is typed, followed by Enter, after the next prompt that ends in ": ".
Everything the terminal showed is printed to standard output; the exit code is the
command's.
"""
import os
import pty
import select
import signal
import sys


def main():
    split = sys.argv.index("--")
    answers = sys.argv[1:split]
    command = sys.argv[split + 1:]
    pid, fd = pty.fork()
    if pid == 0:
        os.execvp(command[0], command)
    shown = b""
    pending = b""
    while True:
        ready, _, _ = select.select([fd], [], [], 30)
        if not ready:  # the command hangs: stop it rather than the test
            os.kill(pid, signal.SIGKILL)
            break
        try:
            chunk = os.read(fd, 1024)
        except OSError:
            break
        if not chunk:
            break
        shown += chunk
        pending += chunk
        if answers and pending.rstrip(b" ").endswith(b":"):
            pending = b""
            os.write(fd, answers.pop(0).encode() + b"\r")
    _, status = os.waitpid(pid, 0)
    sys.stdout.write(shown.decode(errors="replace"))
    sys.exit(os.waitstatus_to_exitcode(status))


main()
