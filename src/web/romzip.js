'use strict';
// Reads the one Game Boy ROM inside a zip archive, as players keep their
// ROMs. The archive's central directory names the entries; every offset and
// size it gives is checked against the archive's bytes before it is used.
// The ROM is unpacked (stored, or deflated with the browser's own
// DecompressionStream) a small piece at a time, stopped as soon as it would
// grow past the largest ROM, and its size and CRC-32 must be those the
// archive gives. Anything else throws a ZipRefusal, whose message says why.

class ZipRefusal extends Error {}

const zipSignatures = {local: 0x04034b50, central: 0x02014b50, end: 0x06054b50, zip64Locator: 0x07064b50};
const zipMethods = {stored: 0, deflated: 8, encrypted: 99};
// The flags of an entry that say it is encrypted. (An entry whose sizes and
// CRC-32 follow its data in a descriptor has them in the central directory
// as well, which is where they are read.)
const zipFlags = {encrypted: 0x0001, strongEncryption: 0x0040};
// The largest zip read at all: a ROM of the largest size, stored, with room
// for a few other files beside it.
const largestZip = 32 * 1024 * 1024;
// How much deflated data goes into the decompressor at a time: deflate
// unpacks a byte to at most about a thousand, so what waits to be read
// stays near a megabyte whatever the archive holds.
const inflatePiece = 1024;

const zipRefusals = {
    damaged: 'The zip is damaged or incomplete',
    noRom: 'The zip holds no Game Boy ROM (.gb or .gbc)',
    severalRoms: (names) => 'The zip holds more than one Game Boy ROM (' + names.join(', ') + '); zip one ROM alone',
    tooLargeZip: 'The zip is too large to hold one Game Boy ROM (more than ' + largestZip / 1048576 + ' MiB)',
    tooLargeRom: (limit) => 'The ROM in the zip would unpack to more than ' + limit / 1048576 +
        ' MiB, too large to be a Game Boy ROM',
    zip64: 'The zip is a Zip64 archive, which this page does not open; unzip the ROM first',
    split: 'The zip is split across several files; put it back together or unzip the ROM first',
    encrypted: 'The ROM in the zip is protected by a password; unzip it first',
    method: (method) => 'The ROM in the zip is packed in a way this page cannot unpack (method ' + method +
        '); unzip it first',
    noInflate: 'This browser cannot unpack zip files; unzip the ROM first',
    crc: 'The ROM in the zip is damaged: its CRC-32 is not the one the zip gives',
};

const isZipName = (name) => /\.zip$/i.test(name);

// An entry's name without the folders it is in.
const baseName = (name) => name.slice(Math.max(name.lastIndexOf('/'), name.lastIndexOf('\\')) + 1);

// Whether an entry's name is a ROM: a .gb or .gbc file, not one of the
// resource forks that macOS puts beside each file (__MACOSX/._red.gb).
function isRomEntry(name) {
    const base = baseName(name);
    return /\.gbc?$/i.test(base) && !base.startsWith('._') && !name.startsWith('__MACOSX/');
}

// Reads little-endian numbers of the archive, refusing any read past its end.
class ZipBytes {
    constructor(bytes) {
        this.bytes = bytes;
        this.view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    }

    check(at, length) {
        if (at < 0 || at + length > this.bytes.length)
            throw new ZipRefusal(zipRefusals.damaged);
    }

    u16(at) {
        this.check(at, 2);
        return this.view.getUint16(at, true);
    }

    u32(at) {
        this.check(at, 4);
        return this.view.getUint32(at, true);
    }

    slice(at, length) {
        this.check(at, length);
        return this.bytes.subarray(at, at + length);
    }
}

// The end of central directory record: the last one whose comment ends
// within the archive.
function endRecord(zip) {
    const last = zip.bytes.length - 22;
    for (let at = last; at >= 0 && at >= last - 0xFFFF; --at) {
        if (zip.u32(at) === zipSignatures.end && at + 22 + zip.u16(at + 20) <= zip.bytes.length)
            return at;
    }
    throw new ZipRefusal(zipRefusals.damaged);
}

// The entries of the central directory: name, flags, method, CRC-32, sizes
// and where the entry's local header is.
function centralEntries(zip) {
    const end = endRecord(zip);
    if (end >= 20 && zip.u32(end - 20) === zipSignatures.zip64Locator)
        throw new ZipRefusal(zipRefusals.zip64);
    const [disk, directoryDisk, entriesHere, count] = [4, 6, 8, 10].map((at) => zip.u16(end + at));
    const [size, offset] = [zip.u32(end + 12), zip.u32(end + 16)];
    if (count === 0xFFFF || size === 0xFFFFFFFF || offset === 0xFFFFFFFF)
        throw new ZipRefusal(zipRefusals.zip64);
    if (disk !== 0 || directoryDisk !== 0 || entriesHere !== count)
        throw new ZipRefusal(zipRefusals.split);
    if (offset + size > end)
        throw new ZipRefusal(zipRefusals.damaged);
    const names = new TextDecoder();
    const entries = [];
    for (let at = offset, i = 0; i < count; ++i) {
        if (at + 46 > offset + size || zip.u32(at) !== zipSignatures.central)
            throw new ZipRefusal(zipRefusals.damaged);
        const [nameLength, extraLength, commentLength] = [28, 30, 32].map((field) => zip.u16(at + field));
        entries.push({
            flags: zip.u16(at + 8),
            method: zip.u16(at + 10),
            crc: zip.u32(at + 16),
            packedSize: zip.u32(at + 20),
            size: zip.u32(at + 24),
            localHeader: zip.u32(at + 42),
            name: names.decode(zip.slice(at + 46, nameLength)),
        });
        at += 46 + nameLength + extraLength + commentLength;
        if (at > offset + size)
            throw new ZipRefusal(zipRefusals.damaged);
    }
    return {entries, directoryStart: offset};
}

// The one ROM entry of the archive, checked, with its packed bytes.
function romEntry(zip, largestRom) {
    const {entries, directoryStart} = centralEntries(zip);
    const roms = entries.filter((entry) => isRomEntry(entry.name));
    if (roms.length === 0)
        throw new ZipRefusal(zipRefusals.noRom);
    if (roms.length > 1)
        throw new ZipRefusal(zipRefusals.severalRoms(roms.map((entry) => entry.name)));
    const entry = roms[0];
    if (entry.flags & (zipFlags.encrypted | zipFlags.strongEncryption) || entry.method === zipMethods.encrypted)
        throw new ZipRefusal(zipRefusals.encrypted);
    if ([entry.size, entry.packedSize, entry.localHeader].includes(0xFFFFFFFF))
        throw new ZipRefusal(zipRefusals.zip64);
    if (entry.method !== zipMethods.stored && entry.method !== zipMethods.deflated)
        throw new ZipRefusal(zipRefusals.method(entry.method));
    if (entry.size > largestRom)
        throw new ZipRefusal(zipRefusals.tooLargeRom(largestRom));
    // The local header must be the entry's, and its data must end before the
    // central directory starts.
    const local = entry.localHeader;
    if (zip.u32(local) !== zipSignatures.local || zip.u16(local + 8) !== entry.method)
        throw new ZipRefusal(zipRefusals.damaged);
    if (zip.u16(local + 6) & zipFlags.encrypted)
        throw new ZipRefusal(zipRefusals.encrypted);
    const dataStart = local + 30 + zip.u16(local + 26) + zip.u16(local + 28);
    if (dataStart + entry.packedSize > directoryStart)
        throw new ZipRefusal(zipRefusals.damaged);
    if (entry.method === zipMethods.stored && entry.packedSize !== entry.size)
        throw new ZipRefusal(zipRefusals.damaged);
    return {...entry, packed: zip.slice(dataStart, entry.packedSize)};
}

const crcRemainders = Array.from({length: 256}, (_, byte) => {
    let remainder = byte;
    for (let bit = 0; bit < 8; ++bit)
        remainder = remainder & 1 ? (remainder >>> 1) ^ 0xEDB88320 : remainder >>> 1;
    return remainder >>> 0;
});

// The CRC-32 of zip archives (the core's, for patches, is C++).
function crc32(bytes) {
    let crc = ~0;
    for (let i = 0; i < bytes.length; ++i)
        crc = crcRemainders[(crc ^ bytes[i]) & 0xFF] ^ (crc >>> 8);
    return ~crc >>> 0;
}

// The deflated bytes, unpacked a piece at a time; refused as soon as they
// come to more than largestRom bytes.
async function inflated(packed, largestRom) {
    if (typeof DecompressionStream !== 'function')
        throw new ZipRefusal(zipRefusals.noInflate);
    let next = 0;
    const input = new ReadableStream({
        pull(controller) {
            if (next >= packed.length)
                return controller.close();
            controller.enqueue(packed.slice(next, next + inflatePiece));
            next += inflatePiece;
        },
    }, {highWaterMark: 0});
    let output;
    try {
        output = input.pipeThrough(new DecompressionStream('deflate-raw')).getReader();
    } catch (error) { // a browser that has DecompressionStream, but not for deflate-raw
        throw new ZipRefusal(zipRefusals.noInflate);
    }
    const pieces = [];
    let total = 0;
    for (;;) {
        let piece;
        try {
            piece = await output.read();
        } catch (error) {
            throw new ZipRefusal(zipRefusals.damaged);
        }
        if (piece.done)
            break;
        total += piece.value.length;
        if (total > largestRom) {
            output.cancel().catch(() => {});
            throw new ZipRefusal(zipRefusals.tooLargeRom(largestRom));
        }
        pieces.push(piece.value);
    }
    const bytes = new Uint8Array(total);
    pieces.reduce((at, piece) => (bytes.set(piece, at), at + piece.length), 0);
    return bytes;
}

// The one Game Boy ROM of a zip file: {name, bytes}, its name without the
// folders it is in. largestRom is the largest ROM opened.
async function romInZip(file, largestRom) {
    if (file.size > largestZip)
        throw new ZipRefusal(zipRefusals.tooLargeZip);
    const entry = romEntry(new ZipBytes(new Uint8Array(await file.arrayBuffer())), largestRom);
    const bytes = entry.method === zipMethods.stored ? entry.packed.slice() : await inflated(entry.packed, largestRom);
    if (bytes.length !== entry.size)
        throw new ZipRefusal(zipRefusals.damaged);
    if (crc32(bytes) !== entry.crc)
        throw new ZipRefusal(zipRefusals.crc);
    return {name: baseName(entry.name), bytes};
}
