// SPDX-License-Identifier: GPL-3.0-or-later
// Chromium shows a truncated bitmap as far as its rows reach and still reports the full
// natural size, so a cut-off file passes every in-page test. Reading the header tells
// whether the file holds all the rows it announces.
import { readFileSync } from 'node:fs';

// Returns null for a whole bitmap, otherwise what is wrong with it.
export function bitmapProblem(file) {
    let bytes;
    try {
        bytes = readFileSync(file);
    } catch (error) {
        return `cannot be read (${error.code})`;
    }
    if (bytes.length < 54 || bytes.toString('latin1', 0, 2) !== 'BM') return 'is not a bitmap';
    const pixelsAt = bytes.readUInt32LE(10);
    const width = bytes.readInt32LE(18);
    const height = Math.abs(bytes.readInt32LE(22));
    const bitsPerPixel = bytes.readUInt16LE(28);
    const compression = bytes.readUInt32LE(30);
    if (compression !== 0 && compression !== 3) return null; // run-length data has no fixed size
    const stride = Math.ceil((width * bitsPerPixel) / 32) * 4;
    const needed = pixelsAt + stride * height;
    return bytes.length < needed ? `holds ${bytes.length} bytes, its ${width}x${height} rows need ${needed}` : null;
}

// The same question for the web formats, whose decoders also show a cut file as far as it
// reaches: a JPEG must end with its end marker, a WebP's container must be as long as the file,
// an AVIF's top-level boxes must fill the file exactly.
export function webPictureProblem(file) {
    let bytes;
    try {
        bytes = readFileSync(file);
    } catch (error) {
        return `cannot be read (${error.code})`;
    }
    if (/\.jpg$/i.test(file)) {
        const whole = bytes.length > 4 && bytes[0] === 0xFF && bytes[1] === 0xD8
            && bytes[bytes.length - 2] === 0xFF && bytes[bytes.length - 1] === 0xD9;
        return whole ? null : 'is not a whole JPEG file';
    }
    if (/\.avif$/i.test(file)) {
        let at = 0;
        while (at + 8 <= bytes.length && bytes.readUInt32BE(at) >= 8) at += bytes.readUInt32BE(at);
        const whole = at === bytes.length && bytes.toString('latin1', 4, 8) === 'ftyp';
        return whole ? null : 'is not a whole AVIF file';
    }
    const whole = bytes.length >= 12 && bytes.toString('latin1', 0, 4) === 'RIFF'
        && bytes.toString('latin1', 8, 12) === 'WEBP' && bytes.readUInt32LE(4) + 8 === bytes.length;
    return whole ? null : 'is not a whole WebP file';
}
