#!/usr/bin/env python3
"""Prints how many manifests (resources of type 24, RT_MANIFEST) a Windows
exe carries, counting every name and language under that type.

    python3 tools/pe-manifests.py dxfsxf.exe
"""
import struct
import sys

RT_MANIFEST = 24


def manifests(data):
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("not a PE file")
    sections = struct.unpack_from("<H", data, pe + 6)[0]
    optional_size = struct.unpack_from("<H", data, pe + 20)[0]
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    resource_rva, resource_size = struct.unpack_from("<II", data, directories + 2 * 8)
    if resource_size == 0:
        return 0
    table = optional + optional_size
    for index in range(sections):
        header = table + 40 * index
        size, rva, _, raw = struct.unpack_from("<IIII", data, header + 8)
        if rva <= resource_rva < rva + max(size, 1):
            base = raw + resource_rva - rva
            break
    else:
        raise ValueError("the resource directory lies in no section")

    def entries(offset):
        named, numbered = struct.unpack_from("<HH", data, base + offset + 12)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", data, base + offset + 16 + 8 * i)
            yield name, target

    count = 0
    for type_id, type_target in entries(0):
        if type_id != RT_MANIFEST or not type_target & 0x80000000:
            continue
        for _, name_target in entries(type_target & 0x7FFFFFFF):
            if name_target & 0x80000000:
                count += sum(1 for _ in entries(name_target & 0x7FFFFFFF))
            else:
                count += 1
    return count


if __name__ == "__main__":
    with open(sys.argv[1], "rb") as exe:
        print(manifests(exe.read()))
