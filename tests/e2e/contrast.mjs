// SPDX-License-Identifier: GPL-3.0-or-later
// WCAG 2.x, from Chromium's computed "rgb(r, g, b)" or "rgba(r, g, b, a)".
function luminance(css) {
    const [r, g, b] = css.match(/[\d.]+/g).slice(0, 3).map(Number).map(v => {
        const c = v / 255;
        return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

// The contrast ratio of two colours, 1 to 21.
export function contrast(a, b) {
    const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
    return (x + 0.05) / (y + 0.05);
}
