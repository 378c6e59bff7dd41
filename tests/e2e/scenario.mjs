// SPDX-License-Identifier: GPL-3.0-or-later
// Builds a gallery through `albrivo build` and hands it to check-gallery.mjs.
//
//   node scenario.mjs photos|jpeg|webp|hostile|broken|failing|formats|avif --albrivo EXE --work DIR
//
// photos:  real photographs in a deliberate, non-alphabetical order, default sizes.
// jpeg, webp: the same gallery with its pictures written as JPEG or WebP.
// hostile: file names and titles that break pages and links when written carelessly,
//          built from a list file, with sizes and a colour of their own.
// broken:  a good gallery must pass; a copy with one dangling link, one undecodable and
//          one truncated bitmap must fail, with each fault named.
// failing: two sources that cannot be used, one of them named like the photo after it; the
//          gallery holds the other photos only, named as if the two were not listed.
// formats: sources in HEIC, AVIF, WebP, TIFF and PNG with alpha, made from the photos by
//          Debian's own encoders; default pictures on a dark background.
// avif:    the same gallery with its pictures written as AVIF; the transparent half of
//          the PNG must show the background colour.
import { spawnSync } from 'node:child_process';
import {
    copyFileSync, cpSync, existsSync, mkdirSync, readFileSync, rmSync, truncateSync, writeFileSync,
} from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const kPhotoFolder = process.env.ALBRIVO_E2E_PHOTOS || '/usr/share/backgrounds/mate/nature';
const kPhotos = ['Wood', 'Aqua', 'LadyBird', 'FreshFlower', 'Garden', 'YellowFlower', 'GreenMeadow'];

function argument(name) {
    const at = process.argv.indexOf(`--${name}`);
    if (at < 0 || at + 1 >= process.argv.length) throw new Error(`--${name} is missing`);
    return process.argv[at + 1];
}

function photo(name) {
    return join(kPhotoFolder, `${name}.jpg`);
}

function run(command, args, options = {}) {
    const result = spawnSync(command, args, { encoding: 'utf8', ...options });
    process.stdout.write(result.stdout ?? '');
    process.stderr.write(result.stderr ?? '');
    if (result.error) throw result.error;
    return result;
}

// Settings of the person running the tests stay out of reach of the build.
function buildGallery(albrivo, work, args, expectedStatus = 0) {
    const config = join(work, 'config');
    mkdirSync(config, { recursive: true });
    const env = { ...process.env, XDG_CONFIG_HOME: config, QT_QPA_PLATFORM: 'offscreen' };
    const result = run(albrivo, ['build', ...args], { env });
    if (result.status !== expectedStatus) {
        throw new Error(`albrivo build exited with ${result.status}`);
    }
}

function check(gallery, options) {
    const args = [join(here, 'check-gallery.mjs'), gallery];
    for (const [key, value] of Object.entries(options)) args.push(`--${key}`, String(value));
    return run(process.execPath, args);
}

function photosGallery(albrivo, work, count, pictureArgs = [], extension = '.bmp') {
    const out = join(work, 'gallery');
    const names = kPhotos.slice(0, count);
    buildGallery(albrivo, work, ['--title', 'Nature', '--description', 'Seven photographs',
        '--background-color', '#336699', ...pictureArgs, '--output-folder', `${out}/`, ...names.map(photo)]);
    const labels = join(work, 'labels.json');
    writeFileSync(labels, JSON.stringify(names));
    return { out, options: { thumbnail: '100x75', preview: '640x480', background: '#336699', rows: count, labels, extension } };
}

// Rows: [photo, extension, commands turning the photo, reduced to an 800x600 PNG, into
// that file]. The PNG's left half is transparent.
const kFormatRows = [
    ['Wood', '.heic', (png, out) => [['heif-enc', '-q', '50', png, '-o', out]]],
    ['Aqua', '.avif', (png, out) => [['heif-enc', '-A', '-q', '50', png, '-o', out]]],
    ['LadyBird', '.webp', (png, out) => [['cwebp', '-quiet', '-q', '80', png, '-o', out]]],
    ['FreshFlower', '.tif', (png, out) => [['vips', 'copy', png, out]]],
    ['Garden', '.png', (png, out) => [
        ['vips', 'xyz', `${out}.xy.v`, '800', '600'],
        ['vips', 'extract_band', `${out}.xy.v`, `${out}.x.v`, '0'],
        ['vips', 'relational_const', `${out}.x.v`, `${out}.alpha.v`, 'moreeq', '400'],
        ['vips', 'bandjoin', `${png} ${out}.alpha.v`, out],
    ]],
];

function makeSources(work) {
    const sources = join(work, 'sources');
    mkdirSync(sources, { recursive: true });
    return kFormatRows.map(([name, extension, commands]) => {
        const png = join(sources, `${name}-800x600.png`);
        const out = join(sources, `${name}${extension}`);
        for (const [command, ...args] of [
            ['vips', 'thumbnail', photo(name), `${png}[strip]`, '800', '--height', '600', '--size', 'force'],
            ...commands(png, out)]) {
            if (run(command, args).status !== 0) throw new Error(`${command} could not make ${out}`);
        }
        return out;
    });
}

function formatsGallery(albrivo, work, pictureArgs, extension) {
    const out = join(work, 'gallery');
    buildGallery(albrivo, work, ['--title', 'Formats', '--description', 'Five formats',
        '--thumbnail-width', '120', '--thumbnail-height', '90', '--preview-width', '480', '--preview-height', '360',
        '--background-color', '#202020', ...pictureArgs, '--output-folder', `${out}/`, ...makeSources(work)]);
    const labels = join(work, 'labels.json');
    const names = kFormatRows.map(([name]) => name);
    writeFileSync(labels, JSON.stringify(names));
    const options = { thumbnail: '120x90', preview: '480x360', background: '#202020', rows: names.length, labels, extension };
    if (extension !== '.bmp') options['clear-left'] = `images/Garden${extension}`;
    return { out, options };
}

// Rows: [file name of the copy, title, caption]. Untitled rows are named after their file.
const kHostileRows = [
    ["it's.jpg", '', 'An apostrophe in the file name'],
    ['a#b.jpg', '', 'A hash sign'],
    ['50%.jpg', '', 'A per cent sign'],
    ['R&D.jpg', '', 'An ampersand'],
    ['写真 Ünïcode.jpg', '', 'Letters beyond Latin'],
    ['nodot', '', 'A file name without a dot'],
    ['plain.jpg', '<b>x</b>', 'Markup in the title'],
    ['first twin.jpg', 'Twin', 'Same title as the next row'],
    ['second twin.jpg', 'Twin', 'Same title as the row before'],
    ['home.jpg', 'index', 'A title that would overwrite the index'],
    ['Ελληνικά.jpg', "Quote ' and & in a title", 'Line one\r\nline two'],
];

function labelOf([file, title]) {
    if (title.trim() !== '') return title;
    const dot = file.lastIndexOf('.');
    return dot < 0 ? file : file.slice(0, dot);
}

function hostileGallery(albrivo, work) {
    const pictures = join(work, 'pictures');
    const out = join(work, 'gallery');
    mkdirSync(pictures, { recursive: true });
    const list = kHostileRows.map(([file, title, caption], k) => {
        copyFileSync(photo(kPhotos[k % kPhotos.length]), join(pictures, file));
        return `${join(pictures, file)}||MySeparator12||${title}||MySeparator12||${caption}||MySeparator23||`;
    });
    writeFileSync(join(work, 'list.txt'), list.join(''));
    buildGallery(albrivo, work, ['--title', "Hostile 'names' & <i>markup</i>", '--description', 'Names that break careless pages',
        '--thumbnail-width', '96', '--thumbnail-height', '64', '--preview-width', '320', '--preview-height', '240',
        '--background-color', '#FFEEDD', '--output-folder', `${out}/`, '--list', join(work, 'list.txt')]);
    const labels = join(work, 'labels.json');
    writeFileSync(labels, JSON.stringify(kHostileRows.map(labelOf)));
    return { out, options: { thumbnail: '96x64', preview: '320x240', background: '#FFEEDD', rows: kHostileRows.length, labels } };
}

function failingGallery(albrivo, work) {
    const out = join(work, 'gallery');
    const refused = join(work, 'refused');
    mkdirSync(refused, { recursive: true });
    writeFileSync(join(refused, `${kPhotos[1]}.jpg`), 'not a picture');
    writeFileSync(join(refused, 'Empty.jpg'), '');
    const sources = kPhotos.map(photo);
    sources.splice(1, 0, join(refused, `${kPhotos[1]}.jpg`));
    sources.splice(5, 0, join(refused, 'Empty.jpg'));
    buildGallery(albrivo, work, ['--title', 'Nature', '--description', 'Two refused',
        '--background-color', '#336699', '--output-folder', `${out}/`, ...sources], 1);
    const written = [`${kPhotos[1]}-2.html`, 'Empty.html'].filter(name => existsSync(join(out, name)));
    if (written.length > 0) throw new Error(`written for refused pictures: ${written}`);
    const labels = join(work, 'labels.json');
    writeFileSync(labels, JSON.stringify(kPhotos));
    const options = { thumbnail: '100x75', preview: '640x480', background: '#336699' };
    return { out, options: { ...options, rows: kPhotos.length, labels } };
}

function hrefOfNext(html) {
    return /<td class='next'>.*?<a href='([^']*)'/.exec(html)?.[1];
}

// Breaks the copy in three independent ways and returns the texts the checker must print.
function breakGallery(out, broken) {
    cpSync(out, broken, { recursive: true });
    const page = join(broken, `${kPhotos[2]}.html`);
    const html = readFileSync(page, 'utf8');
    const next = hrefOfNext(html);
    if (!next) throw new Error(`no Next link found in ${page}`);
    writeFileSync(page, html.replace(`href='${next}'`, "href='missing-page.html'"));
    writeFileSync(join(broken, 'images', `${kPhotos[4]}.bmp`), 'this is no bitmap');
    truncateSync(join(broken, 'images', `${kPhotos[1]}_small.bmp`), 4000);
    return [
        `${kPhotos[2]}.html: next link goes to ${join(broken, 'missing-page.html')}`,
        `${kPhotos[2]}.html next: link "Next >>" (missing-page.html) reaches no file`,
        `${kPhotos[4]}.html preview: picture images/${kPhotos[4]}.bmp is not displayed`,
        `picture images/${kPhotos[1]}_small.bmp holds 4000 bytes`,
        'Next from the first page walks 4 pages',
    ];
}

function brokenScenario(albrivo, work) {
    const { out, options } = photosGallery(albrivo, work, 6);
    if (check(out, options).status !== 0) throw new Error('the intact gallery failed its check');
    const broken = join(work, 'broken');
    const expected = breakGallery(out, broken);
    const result = check(broken, options);
    if (result.status !== 1) throw new Error(`the broken gallery's check exited with ${result.status}, expected 1`);
    const missed = expected.filter(text => !result.stdout.includes(text));
    if (missed.length > 0) throw new Error(`the checker did not report:\n  ${missed.join('\n  ')}`);
    console.log(`scenario broken: the checker reported all ${expected.length} faults`);
    return 0;
}

function main() {
    const mode = process.argv[2];
    const albrivo = argument('albrivo');
    const work = argument('work');
    rmSync(work, { recursive: true, force: true });
    mkdirSync(work, { recursive: true });
    if (mode === 'broken') return brokenScenario(albrivo, work);
    const made = {
        photos: () => photosGallery(albrivo, work, kPhotos.length),
        jpeg: () => photosGallery(albrivo, work, kPhotos.length, ['--picture-format', 'jpeg'], '.jpg'),
        webp: () => photosGallery(albrivo, work, kPhotos.length, ['--picture-format', 'webp', '--quality', '70'], '.webp'),
        hostile: () => hostileGallery(albrivo, work),
        failing: () => failingGallery(albrivo, work),
        formats: () => formatsGallery(albrivo, work, [], '.bmp'),
        avif: () => formatsGallery(albrivo, work, ['--picture-format', 'avif'], '.avif'),
    }[mode];
    if (!made) throw new Error(`unknown scenario "${mode}"`);
    const { out, options } = made();
    return check(out, options).status;
}

try {
    process.exitCode = main();
} catch (error) {
    console.error(`scenario: ${error.message}`);
    process.exitCode = 1;
}
