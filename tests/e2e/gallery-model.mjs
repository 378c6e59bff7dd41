// SPDX-License-Identifier: GPL-3.0-or-later
// What the navigation of a gallery must look like, worked out from the index alone.
// `pages` holds the page file of every index cell in list order. Rows that share a page
// name share one file, and the row built last wrote it, so that row's neighbours are the
// ones its Previous, Next and strip links must point at.

export function rowOfPage(pages, file) {
    return pages.lastIndexOf(file);
}

export function expectedNavigation(pages, row, indexFile) {
    const n = pages.length;
    const strip = [];
    for (let k = row - 2; k <= row + 2; k += 1) {
        if (k < 0 || k >= n) strip.push(null);
        else if (k === row) strip.push({ current: true });
        else strip.push({ page: pages[k] });
    }
    return {
        row,
        previous: row > 0 ? pages[row - 1] : null,
        index: indexFile,
        next: row < n - 1 ? pages[row + 1] : null,
        strip,
    };
}

// The pages that following Next from the first page must visit, in order.
export function expectedWalk(pages) {
    const walk = [];
    for (let row = 0; row < pages.length; row = rowOfPage(pages, pages[row]) + 1) {
        walk.push(pages[row]);
    }
    return walk;
}

// The pages that following Next from `first` does visit. A loop ends the walk one page
// past the number of known pages, so a cycle shows up as an overlong walk.
export function actualWalk(nextOf, first, limit) {
    const walk = [];
    for (let page = first; page && walk.length <= limit; page = nextOf(page)) {
        walk.push(page);
    }
    return walk;
}
