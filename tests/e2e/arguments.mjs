// SPDX-License-Identifier: GPL-3.0-or-later
// Command-line arguments of check-gallery.mjs.
import { readFileSync } from 'node:fs';

function usage(message) {
    const error = new Error(`${message}\nusage: check-gallery.mjs DIR --thumbnail WxH --preview WxH|any `
        + '--background #RRGGBB [--rows N] [--labels FILE.json] [--extension .EXT] [--clear-left SRC]');
    error.usage = true;
    return error;
}

function size(text, name) {
    if (name === 'preview' && text === 'any') return null;
    const m = /^(\d+)x(\d+)$/.exec(text ?? '');
    if (!m) throw usage(`--${name} wants WIDTHxHEIGHT, got "${text}"`);
    return { width: Number(m[1]), height: Number(m[2]) };
}

// Chromium reports computed colours as rgb(r, g, b).
function colour(text) {
    const m = /^#([0-9a-fA-F]{2})([0-9a-fA-F]{2})([0-9a-fA-F]{2})$/.exec(text ?? '');
    if (!m) throw usage(`--background wants #RRGGBB, got "${text}"`);
    return `rgb(${m.slice(1).map(h => parseInt(h, 16)).join(', ')})`;
}

export function readArguments(argv) {
    const values = {};
    const positional = [];
    for (let k = 0; k < argv.length; k += 1) {
        if (argv[k].startsWith('--')) values[argv[k].slice(2)] = argv[++k];
        else positional.push(argv[k]);
    }
    if (positional.length !== 1) throw usage('give exactly one gallery folder');
    const options = {
        dir: positional[0],
        thumbnail: size(values.thumbnail, 'thumbnail'),
        preview: size(values.preview, 'preview'),
        background: colour(values.background),
    };
    if (values.rows !== undefined) options.rows = Number(values.rows);
    if (values.labels !== undefined) options.labels = JSON.parse(readFileSync(values.labels, 'utf8'));
    options.extension = values.extension ?? '.bmp';
    if (values['clear-left'] !== undefined) options.clearLeft = values['clear-left'];
    return options;
}
