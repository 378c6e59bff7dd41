// SPDX-License-Identifier: GPL-3.0-or-later
// Clips in a modern gallery, played by Chromium as a visitor plays them: a gallery built from
// photographs and two clips made by ffmpeg at test time, one H.264 in MP4 (remuxed) and one
// HEVC in MOV, as phones write them (transcoded), is served from 127.0.0.1. On the index
// each clip's cell carries the play mark and leads to its page, not to the viewer; on each
// clip's page the poster loads and the <video> plays to its end. No page asks anything of
// another host.
//
//   node clips-scenario.mjs --albrivo EXE --work DIR
//
// Exit 0 when every check holds, 1 when one fails, 77 when Chromium, playwright-core, ffmpeg
// or the photographs are missing outside CI.
import { spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Report, argument, missingFor, playwrightChromium, serve } from './scenario-kit.mjs';

const kChromium = process.env.ALBRIVO_CHROMIUM || '/usr/bin/chromium';
const kFfmpeg = '/usr/bin/ffmpeg';
const kPhotoFolder = process.env.ALBRIVO_E2E_PHOTOS || '/usr/share/backgrounds/mate/nature';
const kPhotos = ['Wood', 'Aqua', 'LadyBird', 'FreshFlower'];
const kClips = [
    { name: 'harbour', file: 'harbour.mp4', codec: ['-c:v', 'libx264', '-c:a', 'aac'] },
    { name: 'IMG_0042', file: 'IMG_0042.MOV', codec: ['-c:v', 'libx265', '-tag:v', 'hvc1', '-c:a', 'aac'] },
];

const missing = missingFor('clips-scenario');

function run(program, args, options = {}) {
    const result = spawnSync(program, args, { encoding: 'utf8', ...options });
    if (result.status !== 0)
        throw new Error(`${program} ${args.join(' ')} exited with ${result.status}: ${result.stderr}`);
    return result.stdout;
}

function build(albrivo, work) {
    const photos = kPhotos.map(name => {
        const copy = join(work, `${name}.jpg`);
        copyFileSync(join(kPhotoFolder, `${name}.jpg`), copy);
        return copy;
    });
    const clips = kClips.map(clip => {
        const path = join(work, clip.file);
        run(kFfmpeg, ['-loglevel', 'error', '-y', '-f', 'lavfi', '-i', 'testsrc=size=480x270:rate=25:duration=2',
            '-f', 'lavfi', '-i', 'sine=duration=2', ...clip.codec, '-pix_fmt', 'yuv420p', path]);
        return path;
    });
    const out = join(work, 'gallery');
    const config = join(work, 'config');
    mkdirSync(config, { recursive: true });
    run(albrivo, ['build', '--page-style', 'modern', '--picture-format', 'jpeg', '--title', 'Harbour days',
        '--description', 'Photos and clips', '--output-folder', `${out}/`,
        photos[0], clips[0], photos[1], clips[1], photos[2], photos[3]],
    { env: { ...process.env, XDG_CONFIG_HOME: config, QT_QPA_PLATFORM: 'offscreen' } });
    return out;
}

async function checkIndex(report, page, origin) {
    await page.goto(`${origin}/index.html`);
    for (const clip of kClips) {
        const cell = page.locator(`.grid a[href="${clip.name}.html"]`);
        report.check(await cell.locator('.play[role="img"][aria-label^="Video, 0:02"]').count() === 1,
            `index: ${clip.name} has no play mark`);
        await cell.click();
        await page.waitForURL(`${origin}/${clip.name}.html`, { timeout: 10000 }).catch(() => {});
        report.check(page.url() === `${origin}/${clip.name}.html`,
            `index: ${clip.name} leads to ${page.url()}, not its page`);
        await page.goto(`${origin}/index.html`);
    }
}

async function checkClipPage(report, page, origin, clip) {
    await page.goto(`${origin}/${clip.name}.html`);
    const result = await page.evaluate(async () => {
        const video = document.querySelector('video');
        if (!video) return { error: 'no <video>' };
        const poster = new Image();
        poster.src = video.poster;
        const posterLoaded = await poster.decode().then(() => poster.naturalWidth > 0, () => false);
        video.muted = true;
        const ended = new Promise(done => {
            video.addEventListener('ended', () => done('ended'));
            video.addEventListener('error', () => done(`error ${video.error && video.error.code}`));
            setTimeout(() => done('timed out'), 20000);
        });
        const played = await video.play().then(() => 'playing', error => `play refused: ${error.message}`);
        return { posterLoaded, played, outcome: await ended, type: video.querySelector('source').type,
            duration: document.querySelector('.duration').textContent };
    });
    report.check(!result.error, `${clip.name}: ${result.error}`);
    report.check(result.posterLoaded, `${clip.name}: the poster did not load`);
    report.check(result.played === 'playing', `${clip.name}: ${result.played}`);
    report.check(result.outcome === 'ended', `${clip.name}: the clip did not play to its end: ${result.outcome}`);
    report.check(result.type === 'video/mp4' && result.duration === '0:02',
        `${clip.name}: type ${result.type}, duration ${result.duration}`);
}

async function main() {
    const albrivo = argument('albrivo');
    const work = argument('work');
    const chromium = await playwrightChromium(missing);
    if (!existsSync(kChromium)) missing(`Chromium (${kChromium})`);
    if (!existsSync(kFfmpeg)) missing(`ffmpeg (${kFfmpeg})`);
    if (!existsSync(kPhotoFolder)) missing('the photographs');
    rmSync(work, { recursive: true, force: true });
    mkdirSync(work, { recursive: true });
    const out = build(albrivo, work);
    const server = await serve(out);
    const origin = `http://127.0.0.1:${server.address().port}`;
    const profile = mkdtempSync(join(tmpdir(), 'albrivo-chromium-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: kChromium, headless: true, chromiumSandbox: false,
        args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--autoplay-policy=no-user-gesture-required',
            '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
    const report = new Report();
    try {
        const page = await context.newPage();
        await page.setViewportSize({ width: 1280, height: 800 });
        const elsewhere = [];
        page.on('request', request => {
            if (!request.url().startsWith(origin)) elsewhere.push(request.url());
        });
        await checkIndex(report, page, origin);
        for (const clip of kClips) await checkClipPage(report, page, origin, clip);
        elsewhere.forEach(url => report.check(false, `request to another host: ${url}`));
    } finally {
        await context.close();
        server.close();
        rmSync(profile, { recursive: true, force: true });
    }
    console.log(`clips-scenario: ${kClips.length} clips, ${report.checks} checks, ${report.failures} failed`);
    return report.failures === 0 ? 0 : 1;
}

process.exitCode = await main().catch(error => {
    console.error(`clips-scenario: ${error.message}`);
    return 1;
});
