#!/usr/bin/env python3
"""A drive that answers late, as a share that stopped answering does: a
read-only passthrough of SOURCE mounted at MOUNT (FUSE), where listing the
folder /slow takes SECONDS, and so does reading the drive's label file
(.windows-label, which Wine reads for GetVolumeInformationW). Each late
call is written to EVENTS as it begins and ends, so that a test knows when
the program waits on it.

    slow-drive.py SOURCE MOUNT EVENTS SECONDS
"""
import errno
import os
import sys
import threading
import time

from fusepy import FUSE, FuseOSError, Operations


class SlowDrive(Operations):
    def __init__(self, source, events, seconds):
        self.source = source
        self.events = events
        self.seconds = seconds
        self.lock = threading.Lock()

    def _real(self, path):
        return os.path.join(self.source, path.lstrip("/"))

    def _note(self, what):
        with self.lock, open(self.events, "a", encoding="utf-8") as events:
            events.write(what + "\n")

    def _late(self, what):
        self._note("begin " + what)
        time.sleep(self.seconds)
        self._note("end " + what)

    def getattr(self, path, fh=None):
        try:
            st = os.lstat(self._real(path))
        except OSError as error:
            raise FuseOSError(error.errno)
        return {key: getattr(st, key) for key in (
            "st_mode", "st_nlink", "st_size", "st_uid", "st_gid", "st_atime", "st_mtime", "st_ctime")}

    def readdir(self, path, fh):
        if path == "/slow":
            self._late("list /slow")
        return [".", ".."] + sorted(os.listdir(self._real(path)))

    def open(self, path, flags):
        if flags & (os.O_WRONLY | os.O_RDWR):
            raise FuseOSError(errno.EROFS)
        if path == "/.windows-label":
            self._late("label")
        return os.open(self._real(path), os.O_RDONLY)

    def read(self, path, size, offset, fh):
        os.lseek(fh, offset, os.SEEK_SET)
        return os.read(fh, size)

    def release(self, path, fh):
        os.close(fh)

    def statfs(self, path):
        st = os.statvfs(self.source)
        return {key: getattr(st, key) for key in (
            "f_bavail", "f_bfree", "f_blocks", "f_bsize", "f_favail", "f_ffree", "f_files", "f_flag",
            "f_frsize", "f_namemax")}


if __name__ == "__main__":
    source, mount, events, seconds = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
    FUSE(SlowDrive(source, events, seconds), mount, foreground=True, nothreads=False, ro=True)
