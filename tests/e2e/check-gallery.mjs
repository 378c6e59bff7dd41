// SPDX-License-Identifier: GPL-3.0-or-later
// Opens a generated gallery in headless Chromium and checks what a visitor would meet:
// every picture decodes at its configured size, every navigation link reaches a page
// that exists, Next walks the pages in list order, and the background is the chosen one.
//
//   node check-gallery.mjs DIR --thumbnail 100x75 --preview 640x480|any
//        --background '#RRGGBB' [--rows N] [--labels FILE.json] [--extension .jpg|.webp|.avif]
//        [--clear-left images/NAME.EXT]
// (every picture must be named with that extension; .bmp by default). The preview named by
// --clear-left comes from a source whose left half is transparent: there it must show
// the background colour.
//
// Exit status 0 when every check holds, 1 when one fails, 2 on wrong usage.
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { chromium } from 'playwright-core';

import { bitmapProblem, webPictureProblem } from './bitmap-file.mjs';
import { actualWalk, expectedNavigation, expectedWalk, rowOfPage } from './gallery-model.mjs';
import { readArguments } from './arguments.mjs';
import { describePage } from './page-facts.mjs';

const kChromiumFlags = [
    '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

class Report {
    constructor() { this.failures = []; this.checks = 0; }
    check(ok, what) {
        this.checks += 1;
        if (!ok) {
            this.failures.push(what);
            console.log(`FAIL ${what}`);
        }
        return ok;
    }
}

// A target that is not valid UTF-8 once decoded keeps its raw form, which names no file.
function fileOf(url) {
    const u = new URL(url);
    if (u.protocol !== 'file:') return null;
    try {
        return decodeURIComponent(u.pathname);
    } catch {
        return u.pathname;
    }
}

function checkPicture(report, where, img, size, extension) {
    report.check(img.src.endsWith(extension), `${where}: picture ${img.src} is not a ${extension} file`);
    const shown = img.complete && img.naturalWidth > 0 && img.displayed;
    report.check(shown, `${where}: picture ${img.src} is not displayed`);
    if (shown && size) {
        report.check(img.naturalWidth === size.width && img.naturalHeight === size.height,
            `${where}: picture ${img.src} is ${img.naturalWidth}x${img.naturalHeight}, `
            + `expected ${size.width}x${size.height}`);
    }
    const file = fileOf(img.url);
    const problem = !file ? null
        : /\.bmp$/i.test(file) ? bitmapProblem(file)
        : /\.(jpg|webp|avif)$/i.test(file) ? webPictureProblem(file) : null;
    report.check(problem === null, `${where}: picture ${img.src} ${problem}`);
}

// A link that carries a fragment or a query has been cut at an unencoded "#" or "?".
function checkLink(report, where, link) {
    const target = new URL(link.href);
    report.check(target.hash === '' && target.search === '',
        `${where}: link "${link.text}" (${link.raw}) was cut into a fragment or query`);
    const file = fileOf(link.href);
    report.check(file !== null && existsSync(file) && statSync(file).isFile(),
        `${where}: link "${link.text}" (${link.raw}) reaches no file (${file})`);
    return file;
}

// Titles are written as typed, markup included, so the heading shows the label's text
// while the page title and the attributes hold the label itself.
function checkLabels(report, where, facts, label) {
    const text = label.replace(/<[^>]*>/g, '');
    report.check(facts.title === label, `${where}: page title is "${facts.title}", expected "${label}"`);
    report.check(facts.heading === text, `${where}: heading is "${facts.heading}", expected "${text}"`);
    report.check(facts.preview.length === 1 && facts.preview[0].alt === label,
        `${where}: preview alt text differs from "${label}"`);
}

function checkIndex(report, options, facts) {
    report.check(facts.background === options.background,
        `index.html: background is ${facts.background}, expected ${options.background}`);
    if (options.rows !== undefined) {
        report.check(facts.cells.length === options.rows,
            `index.html: ${facts.cells.length} thumbnail cells, expected ${options.rows}`);
    }
    facts.cells.forEach((cell, k) => {
        const where = `index.html cell ${k + 1}`;
        report.check(cell.link !== null && cell.images.length === 1, `${where}: not a linked thumbnail`);
        cell.images.forEach(img => checkPicture(report, where, img, options.thumbnail, options.extension));
        if (cell.link) checkLink(report, where, cell.link);
        if (options.labels && cell.images.length === 1) {
            const label = options.labels[k];
            report.check(cell.images[0].title === label && cell.images[0].alt === label,
                `${where}: thumbnail title/alt "${cell.images[0].title}" differ from "${label}"`);
        }
    });
    return facts.cells.map(cell => (cell.link ? fileOf(cell.link.href) : null));
}

function checkStrip(report, where, facts, expected) {
    report.check(facts.strip.length === 5, `${where}: strip has ${facts.strip.length} cells, expected 5`);
    facts.strip.forEach((cell, k) => {
        const want = expected.strip[k];
        const cellWhere = `${where} strip cell ${k + 1}`;
        if (want === null) {
            report.check(cell.images.length === 0 && cell.link === null, `${cellWhere}: should be empty`);
            return;
        }
        const target = cell.link ? fileOf(cell.link.href) : null;
        if (want.current) {
            report.check(cell.link === null && cell.selected, `${cellWhere}: should be the unlinked current picture`);
        } else {
            report.check(target === want.page, `${cellWhere}: links to ${target}, expected ${want.page}`);
        }
        if (cell.link) checkLink(report, cellWhere, cell.link);
    });
}

function checkPhotoPage(report, options, facts, expected) {
    const where = expected.page.split('/').pop();
    report.check(facts.background === options.background,
        `${where}: background is ${facts.background}, expected ${options.background}`);
    facts.strip.flatMap(cell => cell.images).forEach(img => checkPicture(report, `${where} strip`, img, options.thumbnail, options.extension));
    report.check(facts.preview.length === 1, `${where}: ${facts.preview.length} preview pictures, expected 1`);
    facts.preview.forEach(img => checkPicture(report, `${where} preview`, img, options.preview, options.extension));
    for (const [name, link] of Object.entries(facts.navigation)) {
        const target = link ? fileOf(link.href) : null;
        report.check(target === expected[name], `${where}: ${name} link goes to ${target}, expected ${expected[name]}`);
        if (link) checkLink(report, `${where} ${name}`, link);
    }
    checkStrip(report, where, facts, expected);
    if (options.labels) checkLabels(report, where, facts, options.labels[expected.row]);
}

// The picture is decoded again from its bytes: a data URL leaves the canvas readable, where
// a file URL would taint it. Lossy coding may move the colour a little, white is far off.
async function checkClearLeft(report, page, img, background) {
    const data = `data:application/octet-stream;base64,${readFileSync(fileOf(img.url)).toString('base64')}`;
    const pixel = await page.evaluate(async src => {
        const image = new Image();
        image.src = src;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.naturalWidth;
        canvas.height = image.naturalHeight;
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const at = context.getImageData(Math.floor(canvas.width / 4), Math.floor(canvas.height / 2), 1, 1).data;
        return [at[0], at[1], at[2]];
    }, data);
    const want = background.match(/\d+/g).map(Number);
    const off = Math.max(...pixel.map((value, k) => Math.abs(value - want[k])));
    report.check(off <= 12, `${img.src}: transparent area is rgb(${pixel.join(', ')}), expected ${background}`);
}

async function visit(page, report, file) {
    const failed = [];
    const onFail = request => failed.push(request.url());
    page.on('requestfailed', onFail);
    await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
    const facts = await describePage(page);
    page.off('requestfailed', onFail);
    failed.forEach(url => report.check(false, `${file}: request failed: ${url}`));
    return facts;
}

async function checkGallery(context, options) {
    const report = new Report();
    const page = await context.newPage();
    const indexFile = join(options.dir, 'index.html');
    if (!report.check(existsSync(indexFile), `${indexFile} does not exist`)) return report;
    const pages = checkIndex(report, options, await visit(page, report, indexFile));
    const factsByFile = new Map();
    let clearLeftSeen = false;
    for (const file of new Set(pages.filter(f => f !== null && existsSync(f)))) {
        const facts = await visit(page, report, file);
        factsByFile.set(file, facts);
        const clear = facts.preview.find(img => img.src === options.clearLeft);
        if (clear) {
            clearLeftSeen = true;
            await checkClearLeft(report, page, clear, options.background);
        }
        checkPhotoPage(report, options, facts,
            { page: file, ...expectedNavigation(pages, rowOfPage(pages, file), indexFile) });
    }
    if (options.clearLeft) {
        report.check(clearLeftSeen, `no page shows ${options.clearLeft}`);
    }
    const nextOf = file => {
        const link = factsByFile.get(file)?.navigation.next;
        return link ? fileOf(link.href) : null;
    };
    const walk = actualWalk(nextOf, pages[0], factsByFile.size);
    const wanted = expectedWalk(pages);
    report.check(JSON.stringify(walk) === JSON.stringify(wanted),
        `Next from the first page walks ${walk.length} pages [${walk.join(', ')}], expected [${wanted.join(', ')}]`);
    console.log(`check-gallery: ${options.dir}: ${pages.length} cells, ${factsByFile.size} photo pages, `
        + `${walk.length} pages by Next, ${report.checks} checks, ${report.failures.length} failed`);
    return report;
}

async function main() {
    const options = readArguments(process.argv.slice(2));
    options.dir = resolve(options.dir);
    const profile = mkdtempSync(join(tmpdir(), 'albrivo-chromium-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: process.env.ALBRIVO_CHROMIUM || '/usr/bin/chromium',
        headless: true,
        chromiumSandbox: false,
        args: kChromiumFlags,
    });
    try {
        const report = await checkGallery(context, options);
        return report.failures.length === 0 ? 0 : 1;
    } finally {
        await context.close();
        rmSync(profile, { recursive: true, force: true });
    }
}

process.exitCode = await main().catch(error => {
    console.error(`check-gallery: ${error.message}`);
    return error.usage ? 2 : 1;
});
