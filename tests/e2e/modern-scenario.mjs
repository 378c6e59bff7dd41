// SPDX-License-Identifier: GPL-3.0-or-later
// The modern page style in Chromium: galleries built by `albrivo build --page-style modern`
// on a white, a black and a mid-grey background, each looked at on a phone (390x844), a
// desktop (1280x800), and at 320 and 2560 pixels wide. On the index and on every photo
// page: nothing makes the page wider than the window, every link and picture can be
// brought into view and is not covered, links reach files, pictures decode, body text and
// links contrast with the background by at least 4.5:1, the strip shows its current
// picture; on a photo page the arrow keys and Escape navigate.
//
//   node modern-scenario.mjs --albrivo EXE --work DIR
//
// Exit 0 when every check holds, 1 when one fails, 77 when Chromium or playwright-core
// is missing outside CI.
import { spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { contrast } from './contrast.mjs';
import { Report, argument, missingFor, photoFolder, playwrightChromium } from './scenario-kit.mjs';

const kChromium = process.env.ALBRIVO_CHROMIUM || '/usr/bin/chromium';
const kPhotos = ['Wood', 'Aqua', 'LadyBird', 'FreshFlower', 'Garden', 'YellowFlower', 'GreenMeadow'];
const kHostileNames = ["it's #1 50%.jpg", '写真 Ünïcode.jpg'];
const kRows = kPhotos.length + kHostileNames.length;
// The mid-grey gallery has large thumbnails, so that on a phone its strip must scroll.
const kGalleries = [
    { background: '#FFFFFF', sizes: [] },
    { background: '#000000', sizes: [] },
    { background: '#777777', sizes: ['--thumbnail-width', '200', '--thumbnail-height', '150'] },
];
// A phone and a desktop, and the narrowest and widest windows the pages are made for.
const kViewports = [{ width: 390, height: 844 }, { width: 1280, height: 800 },
    { width: 320, height: 568 }, { width: 2560, height: 1440 }];
const kMinimumContrast = 4.5;

const missing = missingFor('modern-scenario', 'e2e_prepare');

function build(albrivo, work, { background, sizes }) {
    const out = join(work, `gallery-${background.slice(1)}`);
    const config = join(work, 'config');
    mkdirSync(config, { recursive: true });
    const photos = photoFolder(work);
    // Names that break careless links: an apostrophe, a hash, a per cent sign, letters
    // beyond Latin.
    const hostile = kHostileNames.map((name, k) => {
        const copy = join(work, name);
        copyFileSync(join(photos, `${kPhotos[k]}.jpg`), copy);
        return copy;
    });
    const args = ['build', '--page-style', 'modern', '--title', `Nature "${background}" <i>&</i>`,
        '--description', 'Nine photographs\r\non a second line', '--background-color', background,
        ...sizes, '--output-folder', `${out}/`, ...kPhotos.map(name => join(photos, `${name}.jpg`)), ...hostile];
    const result = spawnSync(albrivo, args, {
        encoding: 'utf8', env: { ...process.env, XDG_CONFIG_HOME: config, QT_QPA_PLATFORM: 'offscreen' },
    });
    process.stderr.write(result.stderr ?? '');
    if (result.status !== 0) throw new Error(`albrivo build exited with ${result.status}`);
    return out;
}

// Everything on the page a visitor could need, measured in the page after each element
// has been scrolled into view (the strip scrolls sideways, the grid downwards).
async function lookAt(page) {
    return page.evaluate(async () => {
        const root = document.documentElement;
        // Before anything is scrolled: the strip shows its current picture.
        const current = document.querySelector('.strip .current')?.getBoundingClientRect();
        const currentShown = !current || (current.left >= 0 && current.right <= innerWidth);
        const reach = async el => {
            el.scrollIntoView({ block: 'center', inline: 'center' });
            if (el.tagName === 'IMG' && !el.complete) {
                await new Promise(done => { el.addEventListener('load', done); el.addEventListener('error', done); });
            }
            const r = el.getBoundingClientRect();
            const x = Math.min(Math.max(r.left + r.width / 2, 0), innerWidth - 1);
            const y = Math.min(Math.max(r.top + r.height / 2, 0), innerHeight - 1);
            const top = document.elementFromPoint(x, y);
            return {
                inView: r.width > 0 && r.height > 0 && r.left >= -0.5 && r.right <= innerWidth + 0.5,
                uncovered: top !== null && (el === top || el.contains(top) || top.contains(el)),
            };
        };
        const links = [];
        for (const a of document.querySelectorAll('a[href]')) {
            links.push({ href: a.href, text: a.textContent.trim(), ...(await reach(a)) });
        }
        const pictures = [];
        for (const img of document.querySelectorAll('img')) {
            const seen = await reach(img);
            pictures.push({ src: img.getAttribute('src'), loaded: img.complete && img.naturalWidth > 0, ...seen });
        }
        window.scrollTo(0, 0);
        const background = getComputedStyle(document.body).backgroundColor;
        const texts = [...document.querySelectorAll('h1, header p, figcaption, .pager span, footer, a[href]')]
            .map(el => ({ what: `${el.tagName.toLowerCase()}${el.className ? '.' + el.className : ''} "${el.textContent.trim().slice(0, 20)}"`,
                color: getComputedStyle(el).color }));
        return {
            overflow: root.scrollWidth - root.clientWidth,
            bodyOverflow: document.body.scrollWidth - root.clientWidth,
            cells: document.querySelectorAll('.grid li').length,
            links, pictures, background, texts, currentShown,
            next: document.querySelector('.pager a.next')?.href ?? null,
            previous: document.querySelector('.pager a.previous')?.href ?? null,
        };
    });
}

function fileOf(url) {
    const u = new URL(url);
    return u.protocol === 'file:' ? decodeURIComponent(u.pathname) : null;
}

function checkPage(report, where, facts) {
    report.check(facts.overflow <= 0 && facts.bodyOverflow <= 0,
        `${where}: ${Math.max(facts.overflow, facts.bodyOverflow)} px wider than the window`);
    report.check(facts.currentShown, `${where}: the strip's current picture is outside the window`);
    for (const link of facts.links) {
        report.check(link.inView && link.uncovered, `${where}: link "${link.text}" cannot be reached (in view ${link.inView}, uncovered ${link.uncovered})`);
        const file = fileOf(link.href);
        if (file !== null) report.check(existsSync(file) && statSync(file).isFile(), `${where}: link "${link.text}" reaches no file (${file})`);
    }
    for (const picture of facts.pictures) {
        report.check(picture.loaded, `${where}: picture ${picture.src} is not displayed`);
        report.check(picture.inView && picture.uncovered, `${where}: picture ${picture.src} cannot be reached`);
    }
    for (const text of facts.texts) {
        const ratio = contrast(text.color, facts.background);
        report.check(ratio >= kMinimumContrast,
            `${where}: ${text.what} is ${text.color} on ${facts.background}, contrast ${ratio.toFixed(2)}`);
    }
}

// Right goes to Next, Left comes back, Escape goes to the index.
async function checkKeys(report, page, where, first, facts) {
    await page.goto(pathToFileURL(first).href);
    await Promise.all([page.waitForURL(facts.next), page.keyboard.press('ArrowRight')]);
    report.check(page.url() === facts.next, `${where}: Right arrow went to ${page.url()}, expected ${facts.next}`);
    await Promise.all([page.waitForURL(pathToFileURL(first).href), page.keyboard.press('ArrowLeft')]);
    report.check(fileOf(page.url()) === first, `${where}: Left arrow went to ${page.url()}`);
    const index = pathToFileURL(join(dirname(first), 'index.html')).href;
    await Promise.all([page.waitForURL(index), page.keyboard.press('Escape')]);
    report.check(page.url() === index, `${where}: Escape went to ${page.url()}, expected the index`);
}

async function checkGallery(report, context, out, viewport) {
    const page = await context.newPage();
    await page.setViewportSize(viewport);
    const size = `${viewport.width}x${viewport.height}`;
    const failed = [];
    // A picture still on its way when the test moves to the next page is aborted; that
    // is no fault, and every picture's own load is checked on its page.
    page.on('requestfailed', request => {
        if (request.failure()?.errorText !== 'net::ERR_ABORTED') failed.push(request.url());
    });
    const index = join(out, 'index.html');
    await page.goto(pathToFileURL(index).href);
    const facts = await lookAt(page);
    const where = `${out.split('/').pop()} ${size} index.html`;
    checkPage(report, where, facts);
    report.check(facts.cells === kRows, `${where}: ${facts.cells} thumbnails, expected ${kRows}`);
    const pages = facts.links.map(link => fileOf(link.href)).filter(f => f && f.startsWith(out) && !f.endsWith('index.html'));
    report.check(pages.length === kRows, `${where}: ${pages.length} photo page links, expected ${kRows}`);
    for (const file of pages) {
        await page.goto(pathToFileURL(file).href);
        const photo = await lookAt(page);
        checkPage(report, `${out.split('/').pop()} ${size} ${file.split('/').pop()}`, photo);
    }
    await page.goto(pathToFileURL(pages[1]).href);
    const second = await lookAt(page);
    await checkKeys(report, page, `${size} ${pages[1].split('/').pop()}`, pages[1], second);
    failed.forEach(url => report.check(false, `${where}: request failed: ${url}`));
    await page.close();
}

async function main() {
    const albrivo = argument('albrivo');
    const work = argument('work');
    const chromium = await playwrightChromium(missing);
    if (!existsSync(kChromium)) missing(`Chromium (${kChromium})`);
    if (!existsSync(photoFolder(work))) missing('the photographs');
    rmSync(work, { recursive: true, force: true });
    mkdirSync(work, { recursive: true });
    const galleries = kGalleries.map(gallery => build(albrivo, work, gallery));
    const profile = mkdtempSync(join(tmpdir(), 'albrivo-chromium-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: kChromium, headless: true, chromiumSandbox: false,
        args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
            '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
    const report = new Report();
    try {
        for (const out of galleries) {
            for (const viewport of kViewports) await checkGallery(report, context, out, viewport);
        }
    } finally {
        await context.close();
        rmSync(profile, { recursive: true, force: true });
    }
    console.log(`modern-scenario: ${galleries.length} galleries x ${kViewports.length} windows, `
        + `${report.checks} checks, ${report.failures} failed`);
    return report.failures === 0 ? 0 : 1;
}

process.exitCode = await main().catch(error => {
    console.error(`modern-scenario: ${error.message}`);
    return 1;
});
