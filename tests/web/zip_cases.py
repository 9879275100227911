"""The zips that the page's tests open, in every browser: good ones, which
open as the one ROM inside, and bad ones, which get a message while the ROM
open before stays open. Each is made here from the fixture's ROMs, with
Python's zipfile and, for what zipfile does not write, by changing the
archive's bytes.

    zip_cases.py ROM_TOOL FOLDER

writes the zips into FOLDER with cases.json, the table below as JSON, for
the tests that are not in Python."""
import io
import json
import pathlib
import struct
import subprocess
import sys
import zipfile

# The page's messages for a zip it does not open, after 'Could not open "NAME.zip": '.
DAMAGED = "The zip is damaged or incomplete"
TOO_LARGE = "The ROM in the zip would unpack to more than 8 MiB, too large to be a Game Boy ROM"


class Unseekable(io.RawIOBase):
    """A stream that zipfile cannot go back in, so that it writes each
    entry's sizes and CRC-32 in a descriptor after its data."""

    def __init__(self):
        self.data = bytearray()

    def writable(self):
        return True

    def write(self, data):
        self.data += data
        return len(data)


def archive(entries, method=zipfile.ZIP_DEFLATED):
    """A zip of (name, bytes) entries."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", method) as zip_file:
        for name, data in entries:
            zip_file.writestr(name, data)
    return bytearray(out.getvalue())


def streamed(entries):
    out = Unseekable()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as zip_file:
        for name, data in entries:
            with zip_file.open(name, "w") as entry:
                entry.write(data)
    return bytearray(out.data)


def central(data):
    """Where the first central directory entry starts."""
    return data.index(b"PK\x01\x02")


def encrypted(data):
    """The entry marked as encrypted, in its local header and the central
    directory, as a zip with a password is."""
    for at in (6, central(data) + 8):
        data[at] |= 1
    return data


def halved(data):
    return data[:len(data) // 2]


def flipped(data, at):
    data[at] ^= 0xFF
    return data


def lying_size(data, size):
    """The unpacked size in the local header and central directory set to size."""
    struct.pack_into("<I", data, 22, size)
    struct.pack_into("<I", data, central(data) + 24, size)
    return data


def packed_past_the_directory(data):
    """The packed size in the central directory made to reach into the
    central directory itself."""
    struct.pack_into("<I", data, central(data) + 20, len(data))
    return data


def zip64(data):
    """An end of central directory for Zip64, as writers put it for archives
    too large for the first format: a Zip64 record and its locator before
    the usual end record, whose fields say to look there."""
    end = data.rindex(b"PK\x05\x06")
    entries, size, offset = struct.unpack_from("<HII", data, end + 10)
    record = struct.pack("<IQHHIIQQQQ", 0x06064b50, 44, 45, 45, 0, 0, entries, entries, size, offset)
    locator = struct.pack("<IIQI", 0x07064b50, 0, end, 1)
    tail = bytearray(data[end:])
    struct.pack_into("<HHII", tail, 8, 0xFFFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF)
    return data[:end] + record + locator + tail


def cases(rom_tool, folder):
    """Writes the zips into folder and gives the table: each case's file,
    what it is, and either the ROM it opens as (its name inside and the ROM
    file with its bytes) or the message it gets."""
    folder = pathlib.Path(folder)
    roms = {}
    for game in ("red", "blue"):
        roms[game] = folder / f"{game}.gb"
        subprocess.run([str(rom_tool), "retail", str(roms[game]), game], check=True)
    red, blue = (roms[game].read_bytes() for game in ("red", "blue"))
    table = [
        # (file, what, its bytes, the ROM inside it opens as (name, game) or None, the message)
        ("red.zip", "deflated", archive([("red.gb", red)]), ("red.gb", "red"), None),
        ("blue.zip", "stored, in a folder", archive([("Pokemon Blue/blue.gb", blue)], zipfile.ZIP_STORED),
         ("blue.gb", "blue"), None),
        ("streamed.zip", "sizes in a data descriptor", streamed([("red.gb", red)]), ("red.gb", "red"), None),
        ("mac.zip", "with a text file and macOS's resource fork",
         archive([("Red.GBC", red), ("readme.txt", b"Red\n"), ("__MACOSX/._Red.GBC", b"\0" * 82)]),
         ("Red.GBC", "red"), None),
        ("text.zip", "no ROM", archive([("readme.txt", b"Red\n")]), None,
         "The zip holds no Game Boy ROM (.gb or .gbc)"),
        ("both.zip", "two ROMs", archive([("red.gb", red), ("blue.gb", blue)]), None,
         "The zip holds more than one Game Boy ROM (red.gb, blue.gb); zip one ROM alone"),
        ("torn.zip", "cut short", halved(archive([("red.gb", red)])), None, DAMAGED),
        ("flipped.zip", "a byte of the stored ROM changed",
         flipped(archive([("red.gb", red)], zipfile.ZIP_STORED), 1000), None,
         "The ROM in the zip is damaged: its CRC-32 is not the one the zip gives"),
        ("bomb.zip", "9 MiB of zeros that say they are 1 MiB",
         lying_size(archive([("red.gb", bytes(9 * 1024 * 1024))]), 1024 * 1024), None, TOO_LARGE),
        ("big.zip", "9 MiB of zeros that say so", archive([("red.gb", bytes(9 * 1024 * 1024))]), None, TOO_LARGE),
        ("past.zip", "a packed size that reaches into the central directory",
         packed_past_the_directory(archive([("red.gb", red)])), None, DAMAGED),
        ("zip64.zip", "Zip64", zip64(archive([("red.gb", red)])), None,
         "The zip is a Zip64 archive, which this page does not open; unzip the ROM first"),
        ("locked.zip", "protected by a password", encrypted(archive([("red.gb", red)])), None,
         "The ROM in the zip is protected by a password; unzip it first"),
        ("bzip2.zip", "packed with bzip2", archive([("red.gb", red)], zipfile.ZIP_BZIP2), None,
         "The ROM in the zip is packed in a way this page cannot unpack (method 12); unzip it first"),
        ("nothing.zip", "not a zip at all", bytearray(b"not a zip" * 100), None, DAMAGED),
    ]
    found = []
    for name, what, data, opens, message in table:
        (folder / name).write_bytes(bytes(data))
        found.append({"file": str(folder / name), "name": name, "what": what,
                      "opens": opens and {"name": opens[0], "rom": str(roms[opens[1]])},
                      "message": message and f'Could not open "{name}": {message}'})
    # A ROM of no bytes inside gets the message of an empty file, named.
    (folder / "hollow.zip").write_bytes(bytes(archive([("red.gb", b"")])))
    found.append({"file": str(folder / "hollow.zip"), "name": "hollow.zip", "what": "an empty ROM", "opens": None,
                  "message": 'Could not open "red.gb": The file is empty'})
    return found


if __name__ == "__main__":
    written = cases(pathlib.Path(sys.argv[1]).resolve(), sys.argv[2])
    (pathlib.Path(sys.argv[2]) / "cases.json").write_text(json.dumps(written, indent=1))
