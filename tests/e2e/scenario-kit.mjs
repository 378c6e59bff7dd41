// What the browser scenarios share: their arguments, the skip when a tool is missing, the
// photographs, Chromium through playwright-core, a local server and the tally of checks.
import { existsSync, readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { dirname, extname, join, normalize } from 'node:path';

export function argument(name) {
    const at = process.argv.indexOf(`--${name}`);
    if (at < 0 || at + 1 >= process.argv.length) throw new Error(`--${name} is missing`);
    return process.argv[at + 1];
}

// A scenario that lacks a tool is skipped (77), except in CI, where it fails.
export function missingFor(scenario, where = 'scripts/e2e-deps.sh') {
    return what => {
        console.log(`${scenario}: ${what} is missing (see ${where})`);
        process.exit(process.env.CI === 'true' ? 1 : 77);
    };
}

// The system's photographs, or those e2e_prepare unpacked beside the work folder.
export function photoFolder(work) {
    const system = '/usr/share/backgrounds/mate/nature';
    if (process.env.ALBRIVO_E2E_PHOTOS) return process.env.ALBRIVO_E2E_PHOTOS;
    if (existsSync(system)) return system;
    return join(dirname(work), 'photos', system);
}

export async function playwrightChromium(missing) {
    try {
        return (await import('playwright-core')).chromium;
    } catch {
        missing('playwright-core');
    }
}

const kTypes = { '.html': 'text/html; charset=utf-8', '.css': 'text/css', '.js': 'text/javascript',
    '.jpg': 'image/jpeg', '.mp4': 'video/mp4', '.webm': 'video/webm', '.zip': 'application/zip' };

// Serves `folder` on a free port of 127.0.0.1, a folder by its index.html; nothing outside it.
export function serve(folder) {
    const server = createServer((request, response) => {
        const path = normalize(join(folder, decodeURIComponent(new URL(request.url, 'http://x').pathname)));
        if (!path.startsWith(folder) || !existsSync(path)) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { 'Content-Type': kTypes[extname(path)] ?? 'application/octet-stream' });
        response.end(readFileSync(path.endsWith('/') ? join(path, 'index.html') : path));
    });
    return new Promise(done => server.listen(0, '127.0.0.1', () => done(server)));
}

export class Report {
    constructor() { this.failures = 0; this.checks = 0; }
    check(ok, what) {
        this.checks += 1;
        if (!ok) {
            this.failures += 1;
            console.log(`FAIL ${what}`);
        }
    }
}
