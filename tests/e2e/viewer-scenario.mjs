// SPDX-License-Identifier: GPL-3.0-or-later
// The full-screen viewer of the modern pages in Chromium, on a phone (390x844, touch, device
// scale factor 3) and a desktop (1280x800 at scale factors 1 and 2): a thumbnail of the
// index and the preview of a photo page open it at their photo; a swipe (on the phone) and
// the arrow keys move between photos without leaving the page; Escape closes it and gives
// the focus back; the slideshow moves on by itself; everything works with the keyboard
// alone; nothing is fetched from elsewhere; no window from 320 to 2560 pixels wide scrolls
// sideways with the viewer open; and without script the same links lead to the pages and
// pictures.
//
//   node viewer-scenario.mjs --albrivo EXE --work DIR
//
// Exit 0 when every check holds, 1 when one fails, 77 when Chromium or playwright-core
// is missing outside CI.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { contrast } from './contrast.mjs';
import { Report, argument, missingFor, photoFolder, playwrightChromium } from './scenario-kit.mjs';

const kChromium = process.env.ALBRIVO_CHROMIUM || '/usr/bin/chromium';
const kPhotos = ['Wood', 'Aqua', 'LadyBird', 'FreshFlower', 'Garden', 'YellowFlower', 'GreenMeadow'];
const kDevices = [
    { name: 'phone', viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
    { name: 'desktop', viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1 },
    { name: 'desktop@2', viewport: { width: 1280, height: 800 }, deviceScaleFactor: 2 },
];
const kWidths = [320, 390, 768, 1280, 1920, 2560];

const missing = missingFor('viewer-scenario', 'e2e_prepare');

function build(albrivo, work) {
    const out = join(work, 'gallery');
    const config = join(work, 'config');
    mkdirSync(config, { recursive: true });
    const photos = photoFolder(work);
    const args = ['build', '--page-style', 'modern', '--picture-format', 'jpeg', '--title', 'Nature', '--description', 'Seven photographs',
        '--output-folder', `${out}/`, ...kPhotos.map(name => join(photos, `${name}.jpg`))];
    const result = spawnSync(albrivo, args, {
        encoding: 'utf8', env: { ...process.env, XDG_CONFIG_HOME: config, QT_QPA_PLATFORM: 'offscreen' },
    });
    process.stderr.write(result.stderr ?? '');
    if (result.status !== 0) throw new Error(`albrivo build exited with ${result.status}`);
    return out;
}

// The viewer's state as a visitor sees it: open or not, and which photo it shows.
async function viewer(page) {
    return page.evaluate(() => {
        const root = document.querySelector('.pswp');
        const counter = root?.querySelector('.pswp__counter')?.textContent.trim() ?? null;
        const slide = [...(root?.querySelectorAll('.pswp__item') ?? [])]
            .find(item => item.getAttribute('aria-hidden') === 'false');
        return { open: !!root, counter, src: slide?.querySelector('img.pswp__img')?.getAttribute('src') ?? null };
    });
}

// The photo is in place once its picture is, and the viewer takes keys once it has opened.
async function waitForCounter(page, counter) {
    await page.waitForFunction(c => document.querySelector('.pswp--ui-visible .pswp__counter')?.textContent.trim() === c
        && document.querySelector('.pswp__item[aria-hidden="false"] img.pswp__img'),
    counter, { timeout: 7000 }).catch(() => {});
    await page.waitForTimeout(400);
    return viewer(page);
}

async function waitClosed(page) {
    await page.waitForFunction(() => !document.querySelector('.pswp'), null, { timeout: 5000 }).catch(() => {});
    return viewer(page);
}

// The viewer's counter and buttons as they show: their colour laid over what is behind them
// by their own opacity and their parents', on the viewer's backdrop laid over the page.
async function barColours(page) {
    return page.evaluate(() => {
        const rgba = css => css.match(/[\d.]+/g).map(Number).concat(1).slice(0, 4);
        const opacity = element => {
            let total = 1;
            for (let e = element; e && e !== document; e = e.parentElement) total *= Number(getComputedStyle(e).opacity);
            return total;
        };
        const over = (top, alpha, bottom) => top.slice(0, 3).map((v, k) => v * alpha + bottom[k] * (1 - alpha));
        const pageBackground = rgba(getComputedStyle(document.body).backgroundColor);
        const backdrop = document.querySelector('.pswp__bg');
        const behind = over(rgba(getComputedStyle(backdrop).backgroundColor), opacity(backdrop), pageBackground);
        const css = c => `rgb(${c.map(v => Math.round(v)).join(',')})`;
        const shown = (element, colour) => css(over(rgba(colour), opacity(element) * rgba(colour)[3], behind));
        const counter = document.querySelector('.pswp__counter');
        const icons = [...document.querySelectorAll('.pswp__top-bar .pswp__button .pswp__icn')];
        return {
            background: css(behind),
            parts: [{ what: 'the counter', colour: shown(counter, getComputedStyle(counter).color) },
                ...icons.map(icon => ({ what: `the ${icon.closest('.pswp__button').className.match(/pswp__button--([\w-]+)/)?.[1]} button`,
                    colour: shown(icon, getComputedStyle(icon).fill) }))],
        };
    });
}

// A finger drawn from right to left across the middle of the window.
async function swipeLeft(page, viewport) {
    const cdp = await page.context().newCDPSession(page);
    const y = viewport.height / 2;
    const point = x => [{ x, y, id: 1 }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(viewport.width * 0.8) });
    for (let step = 1; step <= 8; step += 1) {
        await cdp.send('Input.dispatchTouchEvent',
            { type: 'touchMove', touchPoints: point(viewport.width * (0.8 - step * 0.075)) });
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
}

// At a scale factor of 2 or more the browser takes the thumbnails and previews made at
// twice the size, at 1 the others; and only those.
async function checkDensity(report, page, out, device, fetched) {
    const where = `${device.name} density`;
    const twice = device.deviceScaleFactor >= 2;
    const suffix = twice ? '@2x.jpg' : '.jpg';
    await page.goto(pathToFileURL(join(out, 'index.html')).href);
    await page.waitForFunction(() => document.querySelector('.grid img').complete);
    const thumbnail = await page.evaluate(() => document.querySelector('.grid img').currentSrc);
    report.check(thumbnail.endsWith(`Wood_small${suffix}`), `${where}: the index shows ${thumbnail}`);
    await page.goto(pathToFileURL(join(out, 'Aqua.html')).href);
    await page.waitForFunction(() => document.querySelector('img.preview').complete);
    const preview = await page.evaluate(() => document.querySelector('img.preview').currentSrc);
    report.check(preview.endsWith(`Aqua${suffix}`), `${where}: the photo page shows ${preview}`);
    const pictures = fetched.filter(url => url.includes('/images/'));
    const wrong = pictures.filter(url => url.endsWith('@2x.jpg') !== twice && !url.endsWith('@large.jpg'));
    report.check(pictures.length > 0 && wrong.length === 0, `${where}: fetched ${wrong.join(', ')}`);
}

async function checkIndex(report, page, out, device) {
    const where = `${device.name} index`;
    await page.goto(pathToFileURL(join(out, 'index.html')).href);
    const first = page.locator('.grid a').first();
    if (device.hasTouch) await first.tap(); else await first.click();
    let state = await waitForCounter(page, `1 / ${kPhotos.length}`);
    report.check(state.open, `${where}: a thumbnail does not open the viewer`);
    report.check(state.src === 'images/Wood@large.jpg', `${where}: the viewer shows ${state.src}, expected images/Wood@large.jpg`);
    report.check(page.url().endsWith('/index.html'), `${where}: opening the viewer left the page for ${page.url()}`);
    const bar = await barColours(page);
    for (const part of bar.parts) {
        const ratio = contrast(part.colour, bar.background);
        report.check(ratio >= 4.5, `${where}: ${part.what} is ${part.colour} on ${bar.background}, contrast ${ratio.toFixed(2)}`);
    }
    report.check(bar.parts.length >= 4, `${where}: the viewer's bar shows ${bar.parts.length - 1} buttons`);
    if (device.hasTouch) {
        await page.waitForTimeout(400);
        await swipeLeft(page, device.viewport);
        state = await waitForCounter(page, `2 / ${kPhotos.length}`);
        report.check(state.counter === `2 / ${kPhotos.length}`, `${where}: a swipe left shows ${state.counter}`);
    } else {
        await page.keyboard.press('ArrowRight');
        state = await waitForCounter(page, `2 / ${kPhotos.length}`);
        report.check(state.counter === `2 / ${kPhotos.length}`, `${where}: Right shows ${state.counter}`);
    }
    report.check(state.src === 'images/Aqua@large.jpg', `${where}: the second photo is ${state.src}`);
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowLeft');
    state = await waitForCounter(page, `2 / ${kPhotos.length}`);
    report.check(state.counter === `2 / ${kPhotos.length}`, `${where}: Right then Left shows ${state.counter}`);
    await page.keyboard.press('Escape');
    state = await waitClosed(page);
    report.check(!state.open, `${where}: Escape does not close the viewer`);
    report.check(page.url().endsWith('/index.html'), `${where}: Escape left the index for ${page.url()}`);
}

// Tab to the second thumbnail, Enter opens, the slideshow button is reached by Tab too.
async function checkKeyboardOnly(report, page, out) {
    const where = 'keyboard';
    await page.goto(pathToFileURL(join(out, 'index.html')).href);
    let focused = null;
    const second = () => document.activeElement === document.querySelectorAll('.grid a')[1];
    for (let tab = 0; tab < 10 && !focused; tab += 1) {
        await page.keyboard.press('Tab');
        focused = await page.evaluate(second);
    }
    report.check(focused, `${where}: Tab never reaches the second thumbnail`);
    await page.keyboard.press('Enter');
    let state = await waitForCounter(page, `2 / ${kPhotos.length}`);
    report.check(state.counter === `2 / ${kPhotos.length}`, `${where}: Enter on the second thumbnail shows ${state.counter}`);
    let onSlideshow = false;
    for (let tab = 0; tab < 10 && !onSlideshow; tab += 1) {
        await page.keyboard.press('Tab');
        onSlideshow = await page.evaluate(() => document.activeElement?.classList.contains('pswp__button--slideshow'));
    }
    report.check(onSlideshow, `${where}: Tab never reaches the slideshow button`);
    await page.keyboard.press('Enter');
    state = await waitForCounter(page, `3 / ${kPhotos.length}`);
    report.check(state.counter === `3 / ${kPhotos.length}`, `${where}: the slideshow did not move on within 5 s (${state.counter})`);
    await page.keyboard.press('Escape');
    state = await waitClosed(page);
    report.check(!state.open, `${where}: Escape does not close the viewer`);
    const back = await page.evaluate(second);
    report.check(back, `${where}: the focus did not go back to the thumbnail that opened the viewer`);
}

// On a photo page the viewer's keys are the viewer's: the page's own arrow keys and Escape
// wait until it is closed.
async function checkPhotoPage(report, page, out, device) {
    const where = `${device.name} Aqua.html`;
    const url = pathToFileURL(join(out, 'Aqua.html')).href;
    await page.goto(url);
    await page.locator('a.full').click();
    let state = await waitForCounter(page, `2 / ${kPhotos.length}`);
    report.check(state.open && state.src === 'images/Aqua@large.jpg', `${where}: the preview opens ${state.src} (${state.counter})`);
    await page.keyboard.press('ArrowRight');
    state = await waitForCounter(page, `3 / ${kPhotos.length}`);
    report.check(state.counter === `3 / ${kPhotos.length}`, `${where}: Right in the viewer shows ${state.counter}`);
    report.check(page.url() === url, `${where}: Right in the viewer left the page for ${page.url()}`);
    for (const width of kWidths) {
        await page.setViewportSize({ width, height: 800 });
        const overflow = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
        report.check(overflow <= 0, `${where}: with the viewer open, ${width} px wide scrolls ${overflow} px sideways`);
    }
    await page.setViewportSize(device.viewport);
    await page.keyboard.press('Escape');
    state = await waitClosed(page);
    report.check(!state.open && page.url() === url, `${where}: Escape in the viewer closes it and stays (${page.url()})`);
}

async function checkWithoutScript(report, browser, out) {
    const context = await browser.newContext({ javaScriptEnabled: false });
    const page = await context.newPage();
    await page.goto(pathToFileURL(join(out, 'index.html')).href);
    await Promise.all([page.waitForURL(/Wood\.html$/), page.locator('.grid a').first().click()]);
    report.check(page.url().endsWith('/Wood.html'), `without script: a thumbnail leads to ${page.url()}`);
    await Promise.all([page.waitForURL(/images\/Wood@large\.jpg$/), page.locator('a.full').click()]);
    report.check(page.url().endsWith('/images/Wood@large.jpg'), `without script: the preview leads to ${page.url()}`);
    await context.close();
}

async function main() {
    const albrivo = argument('albrivo');
    const work = argument('work');
    const chromium = await playwrightChromium(missing);
    if (!existsSync(kChromium)) missing(`Chromium (${kChromium})`);
    if (!existsSync(photoFolder(work))) missing('the photographs');
    rmSync(work, { recursive: true, force: true });
    mkdirSync(work, { recursive: true });
    const out = build(albrivo, work);
    const browser = await chromium.launch({
        executablePath: kChromium, headless: true, chromiumSandbox: false,
        args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
            '--disable-component-update', '--disable-sync'],
    });
    const report = new Report();
    try {
        for (const device of kDevices) {
            const { name, ...options } = device;
            const context = await browser.newContext(options);
            const page = await context.newPage();
            const elsewhere = [];
            const fetched = [];
            page.on('request', request => {
                fetched.push(request.url());
                if (!request.url().startsWith('file:') && !request.url().startsWith('data:')) elsewhere.push(request.url());
            });
            await checkDensity(report, page, out, device, fetched);
            page.on('pageerror', error => report.check(false, `${name}: script error ${error.message}`));
            await checkIndex(report, page, out, device);
            await checkPhotoPage(report, page, out, device);
            if (name === 'desktop') await checkKeyboardOnly(report, page, out);
            elsewhere.forEach(url => report.check(false, `${name}: request to ${url}`));
            await context.close();
        }
        await checkWithoutScript(report, browser, out);
    } finally {
        await browser.close();
    }
    console.log(`viewer-scenario: ${kDevices.length} devices, ${report.checks} checks, ${report.failures} failed`);
    return report.failures === 0 ? 0 : 1;
}

process.exitCode = await main().catch(error => {
    console.error(`viewer-scenario: ${error.message}`);
    return 1;
});
