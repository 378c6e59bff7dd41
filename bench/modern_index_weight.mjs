// SPDX-License-Identifier: GPL-3.0-or-later
// Page weight of a large modern index and what Chromium fetches of it on first view.
//
//   node bench/modern_index_weight.mjs ALBRIVO PLAYWRIGHT_CORE_DIR [COUNT]
//
// Builds a modern gallery of COUNT (default 500) rows from one small generated bitmap,
// prints the bytes of index.html, style.css and viewer.js (and of what the viewer fetches
// when it opens), then opens the index at 1280x800 and at
// 390x844 and counts the thumbnail requests made before anything is scrolled (the
// thumbnails carry loading="lazy", so only those near the first screen should load).
// PLAYWRIGHT_CORE_DIR is the playwright-core folder the browser tests install.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const [albrivo, playwright, countText = '500'] = process.argv.slice(2);
const count = Number(countText);
const work = mkdtempSync(join(tmpdir(), 'albrivo-weight-'));

// A 320x240 24-bit bitmap with a gradient, small enough to make 500 rows quickly.
function writeBitmap(path, width, height) {
    const stride = Math.ceil((width * 3) / 4) * 4;
    const pixels = Buffer.alloc(stride * height);
    for (let y = 0; y < height; y += 1)
        for (let x = 0; x < width; x += 1)
            pixels.set([128, (y * 255) / height, (x * 255) / width], y * stride + x * 3);
    const header = Buffer.alloc(54);
    header.write('BM', 0, 'latin1');
    header.writeUInt32LE(54 + pixels.length, 2);
    header.writeUInt32LE(54, 10);
    header.writeUInt32LE(40, 14);
    header.writeInt32LE(width, 18);
    header.writeInt32LE(height, 22);
    header.writeUInt16LE(1, 26);
    header.writeUInt16LE(24, 28);
    header.writeUInt32LE(pixels.length, 34);
    writeFileSync(path, Buffer.concat([header, pixels]));
}

try {
    const picture = join(work, 'picture.bmp');
    writeBitmap(picture, 320, 240);
    const rows = [];
    for (let k = 1; k <= count; k += 1)
        rows.push(`${picture}||MySeparator12||Photo ${k}||MySeparator12||Caption ${k}||MySeparator23||`);
    writeFileSync(join(work, 'list.txt'), rows.join(''));
    const out = join(work, 'gallery');
    const built = spawnSync(albrivo, ['build', '--page-style', 'modern', '--title', 'Weight',
        '--description', 'A large gallery', '--output-folder', `${out}/`, '--list', join(work, 'list.txt')],
    { env: { ...process.env, XDG_CONFIG_HOME: join(work, 'config'), QT_QPA_PLATFORM: 'offscreen' } });
    if (built.status !== 0) throw new Error(`albrivo build exited with ${built.status}`);
    const html = statSync(join(out, 'index.html')).size;
    const css = statSync(join(out, 'style.css')).size;
    const js = statSync(join(out, 'viewer.js')).size;
    console.log(`${count} rows: index.html ${html} bytes + style.css ${css} bytes + viewer.js ${js} bytes `
        + `= ${html + css + js} bytes on first view`);
    // Fetched only when the viewer opens.
    const later = ['photoswipe.js', 'photoswipe.css', 'photos.js'].map(name => statSync(join(out, name)).size);
    console.log(`when the viewer opens: photoswipe.js ${later[0]} + photoswipe.css ${later[1]} `
        + `+ photos.js ${later[2]} bytes`);

    const { chromium } = await import(pathToFileURL(join(playwright, 'index.mjs')).href);
    const profile = join(work, 'profile');
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: process.env.ALBRIVO_CHROMIUM || '/usr/bin/chromium', headless: true,
        chromiumSandbox: false, args: ['--no-sandbox', '--disable-gpu', '--no-first-run',
            '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
    for (const viewport of [{ width: 1280, height: 800 }, { width: 390, height: 844 }]) {
        const page = await context.newPage();
        await page.setViewportSize(viewport);
        const thumbnails = new Set();
        const pages = new Set();
        page.on('request', request => {
            if (/_small(@2x)?\.bmp$/.test(request.url())) thumbnails.add(request.url());
            if (/\.(html|css|js)$/.test(request.url())) pages.add(request.url().split('/').pop());
        });
        await page.goto(pathToFileURL(join(out, 'index.html')).href, { waitUntil: 'load' });
        await page.waitForTimeout(1500);
        const onScreen = await page.evaluate(() => [...document.querySelectorAll('.grid img')]
            .filter(img => img.getBoundingClientRect().top < innerHeight).length);
        console.log(`${viewport.width}x${viewport.height}: ${thumbnails.size} of ${count} thumbnails `
            + `fetched on first view (${onScreen} on the first screen); text files ${[...pages].sort().join(' ')}`);
        await page.close();
    }
    await context.close();
} finally {
    rmSync(work, { recursive: true, force: true });
}
