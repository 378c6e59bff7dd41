// SPDX-License-Identifier: GPL-3.0-or-later
// The photos and the ZIP a modern gallery offers, fetched by Chromium the way a visitor
// fetches them: a gallery built with --include-originals and --offer-zip from photographs,
// one of them given a GPS position first, is served from 127.0.0.1 and opened at a phone's
// and a desktop's size. Each photo page's Download button saves the copy in originals/; the
// one of the photo with a position equals its source with the position taken out (the same
// picture data from the first scan on, and exiv2 lists the same tags but the GPS ones). The
// index's ZIP link saves a ZIP that lists every original with its bytes. No page asks
// anything of another host.
//
//   node download-scenario.mjs --albrivo EXE --work DIR
//
// Exit 0 when every check holds, 1 when one fails, 77 when Chromium, playwright-core, exiv2
// or the photographs are missing outside CI.
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Report, argument, missingFor, playwrightChromium, serve } from './scenario-kit.mjs';

const kChromium = process.env.ALBRIVO_CHROMIUM || '/usr/bin/chromium';
const kExiv2 = '/usr/bin/exiv2';
const kPhotoFolder = process.env.ALBRIVO_E2E_PHOTOS || '/usr/share/backgrounds/mate/nature';
const kPhotos = ['Wood', 'Aqua', 'LadyBird', 'FreshFlower', 'Garden'];
const kViewports = [{ width: 390, height: 844 }, { width: 1280, height: 800 }];
const kTitle = 'Walks in 2024';
const kZip = 'Walks-in-2024.zip';

const missing = missingFor('download-scenario');

function run(program, args, options = {}) {
    const result = spawnSync(program, args, { encoding: 'utf8', ...options });
    if (result.status !== 0 && !options.anyStatus)
        throw new Error(`${program} ${args.join(' ')} exited with ${result.status}: ${result.stderr}`);
    return result.stdout;
}

// exiv2's listing of every Exif, IPTC and XMP tag with its value, one per line. A maker
// note is listed twice, as its tags and as one block; the block holds offsets that move when
// the Exif around it is written anew without the GPS directory, so only its tags count.
function tags(file) {
    return run(kExiv2, ['-pa', file], { anyStatus: true }).split('\n')
        .filter(line => line.trim() && !line.startsWith('Exif.Photo.MakerNote '));
}

// A JPEG from its first scan on: what stays when only the metadata segments change.
function scanData(bytes) {
    for (let at = 2; at + 1 < bytes.length; at++) {
        if (bytes[at] === 0xff && bytes[at + 1] === 0xda) return bytes.subarray(at);
    }
    return Buffer.alloc(0);
}

// Every member of a ZIP with the SHA-256 of its bytes, read by Python's zipfile: a reader of
// its own, which also checks each member's CRC.
function zipMembers(file) {
    const script = 'import hashlib,json,sys,zipfile\nz=zipfile.ZipFile(sys.argv[1])\n'
        + 'print(json.dumps({n: hashlib.sha256(z.read(n)).hexdigest() for n in z.namelist()}))';
    return JSON.parse(run('python3', ['-c', script, file]));
}

function build(albrivo, work) {
    const sources = kPhotos.map(name => {
        const copy = join(work, `${name}.jpg`);
        copyFileSync(join(kPhotoFolder, `${name}.jpg`), copy);
        return copy;
    });
    // A position as a phone leaves it.
    run(kExiv2, ['-M', 'set Exif.GPSInfo.GPSLatitudeRef N', '-M', 'set Exif.GPSInfo.GPSLatitude 52/1 31/1 1234/100',
        '-M', 'set Exif.GPSInfo.GPSLongitudeRef E', '-M', 'set Exif.GPSInfo.GPSLongitude 13/1 24/1 0/1',
        '-M', 'set Exif.Image.Make Testcam', sources[1]]);
    const out = join(work, 'gallery');
    const config = join(work, 'config');
    mkdirSync(config, { recursive: true });
    run(albrivo, ['build', '--page-style', 'modern', '--picture-format', 'jpeg', '--include-originals',
        '--offer-zip', '--title', kTitle, '--description', 'Five photographs', '--output-folder', `${out}/`,
        ...sources], { env: { ...process.env, XDG_CONFIG_HOME: config, QT_QPA_PLATFORM: 'offscreen' } });
    return { out, sources };
}

async function download(page, selector) {
    const [saved] = await Promise.all([page.waitForEvent('download'), page.click(selector)]);
    return readFileSync(await saved.path());
}

async function checkDownloads(report, context, origin, { out, sources }, viewport) {
    const page = await context.newPage();
    await page.setViewportSize(viewport);
    const size = `${viewport.width}x${viewport.height}`;
    const elsewhere = [];
    page.on('request', request => {
        if (!request.url().startsWith(origin)) elsewhere.push(request.url());
    });
    for (const [k, name] of kPhotos.entries()) {
        await page.goto(`${origin}/${name}.html`);
        const bytes = await download(page, 'a.download');
        const copy = join(out, 'originals', `${name}.jpg`);
        report.check(bytes.equals(readFileSync(copy)), `${size} ${name}: the download is not originals/${name}.jpg`);
        const source = readFileSync(sources[k]);
        report.check(scanData(bytes).length > 0 && scanData(bytes).equals(scanData(source)),
            `${size} ${name}: the picture data differs from the source's`);
        const saved = join(out, '..', `downloaded-${name}.jpg`);
        writeFileSync(saved, bytes);
        const after = tags(saved);
        report.check(!after.some(line => /GPS/.test(line)), `${size} ${name}: exiv2 finds a GPS tag:\n${after.filter(l => /GPS/.test(l)).join('\n')}`);
        const expected = tags(sources[k]).filter(line => !/GPS/.test(line));
        report.check(JSON.stringify(after) === JSON.stringify(expected),
            `${size} ${name}: tags other than GPS changed:\n${after.join('\n')}\nexpected\n${expected.join('\n')}`);
    }
    report.check(tags(sources[1]).some(line => /GPSLatitude/.test(line)), 'the source has no position to remove');
    await page.goto(`${origin}/index.html`);
    const zip = join(out, '..', 'downloaded.zip');
    const bytes = await download(page, `a[href="${kZip}"]`);
    writeFileSync(zip, bytes);
    report.check(bytes.equals(readFileSync(join(out, kZip))), `${size}: the ZIP link does not fetch ${kZip}`);
    const members = zipMembers(zip);
    const names = kPhotos.map(name => `${name}.jpg`);
    report.check(JSON.stringify(Object.keys(members).sort()) === JSON.stringify([...names].sort()),
        `${size}: the ZIP lists ${Object.keys(members).join(', ')}`);
    for (const name of names) {
        const original = createHash('sha256').update(readFileSync(join(out, 'originals', name))).digest('hex');
        report.check(members[name] === original,
            `${size}: ${name} in the ZIP is not the original`);
    }
    elsewhere.forEach(url => report.check(false, `${size}: request to another host: ${url}`));
    await page.close();
}

async function main() {
    const albrivo = argument('albrivo');
    const work = argument('work');
    const chromium = await playwrightChromium(missing);
    if (!existsSync(kChromium)) missing(`Chromium (${kChromium})`);
    if (!existsSync(kExiv2)) missing(`exiv2 (${kExiv2})`);
    if (!existsSync(kPhotoFolder)) missing('the photographs');
    rmSync(work, { recursive: true, force: true });
    mkdirSync(work, { recursive: true });
    const gallery = build(albrivo, work);
    const server = await serve(gallery.out);
    const origin = `http://127.0.0.1:${server.address().port}`;
    const profile = mkdtempSync(join(tmpdir(), 'albrivo-chromium-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: kChromium, headless: true, chromiumSandbox: false, acceptDownloads: true,
        args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run',
            '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
    const report = new Report();
    try {
        for (const viewport of kViewports) await checkDownloads(report, context, origin, gallery, viewport);
    } finally {
        await context.close();
        server.close();
        rmSync(profile, { recursive: true, force: true });
    }
    console.log(`download-scenario: ${kViewports.length} windows, ${report.checks} checks, ${report.failures} failed`);
    return report.failures === 0 ? 0 : 1;
}

process.exitCode = await main().catch(error => {
    console.error(`download-scenario: ${error.message}`);
    return 1;
});
