#!/usr/bin/python3
"""The release's record as Debian's own tools read it, with python3-debian's BuildInfo.

.ci/archives gives it the record, then the version, the commit and the SOURCE_DATE_EPOCH that the
record must name, then the archives that it must list, in their order, each lying beside it. It
prints each fault that it finds, one a line, and exits 1 where it found one. Debian's python3 is
named by the first line, since python3-debian is installed for it alone.
"""

import hashlib
import os
import re
import subprocess
import sys

try:
    from debian.deb822 import BuildInfo
except ImportError:
    sys.exit(f"{sys.argv[0]}: python3-debian is not installed (Debian: python3-debian)")

# Packages that the record must pin: the C library's headers, the build tool and the compiler.
PINNED = ("libc6-dev", "cmake", "g++-12")


def faults(path, version, commit, epoch, archives):
    with open(path, "rb") as f:
        info = BuildInfo(f)
    architecture = subprocess.run(
        ["dpkg", "--print-architecture"], check=True, capture_output=True, text=True
    ).stdout.strip()
    fields = {
        "Format": "1.0",
        "Source": "multiply",
        "Version": version,
        "Build-Architecture": architecture,
        "X-Commit": commit,
    }
    for name, value in fields.items():
        if info.get(name) != value:
            yield f"{name} is {info.get(name)!r}, not {value!r}"
    if not re.fullmatch(r"[0-9]{8}T[0-9]{6}Z", info.get("X-Root-Made", "")):
        yield f"X-Root-Made is {info.get('X-Root-Made')!r}, not a time as 20261225T183026Z"
    try:
        info.get_build_date()
    except ValueError as error:
        yield f"Build-Date is not a date: {error}"

    listed = info.get("Checksums-Sha256", [])
    if [entry["name"] for entry in listed] != archives:
        yield f"Checksums-Sha256 names {[entry['name'] for entry in listed]}, not {archives}"
    for entry in listed:
        archive = os.path.join(os.path.dirname(path), entry["name"])
        with open(archive, "rb") as f:
            data = f.read()
        if entry["sha256"] != hashlib.sha256(data).hexdigest() or int(entry["size"]) != len(data):
            yield f"{entry['name']}: the SHA-256 or the size is not the archive's"

    packages = info.relations["installed-build-depends"]
    names = []
    for alternatives in packages:
        if len(alternatives) != 1 or (alternatives[0]["version"] or ("",))[0] != "=":
            yield f"Installed-Build-Depends holds {alternatives}, not one package at one version"
        names.append(alternatives[0]["name"])
    if len(names) < 100:
        yield f"Installed-Build-Depends names {len(names)} packages, fewer than a root holds"
    if names != sorted(set(names)):
        yield "Installed-Build-Depends is not in order of name, each once"
    for name in PINNED:
        if name not in names:
            yield f"Installed-Build-Depends does not name {name}"

    if info.get_environment() != {"SOURCE_DATE_EPOCH": epoch}:
        yield f"Environment is {info.get_environment()}, not SOURCE_DATE_EPOCH={epoch}"


def main():
    path, version, commit, epoch, *archives = sys.argv[1:]
    found = list(faults(path, version, commit, epoch, archives))
    for fault in found:
        print(f"{path}: {fault}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
