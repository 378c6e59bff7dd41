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
