// SPDX-License-Identifier: GPL-3.0-or-later
// Reads, inside the loaded page, everything the checks need: decoded picture sizes,
// resolved link targets, the computed background and the visible texts.
export function describePage(page) {
    return page.evaluate(() => {
        const imgFacts = img => ({
            src: img.getAttribute('src'),
            url: img.src,
            complete: img.complete,
            naturalWidth: img.naturalWidth,
            naturalHeight: img.naturalHeight,
            displayed: img.offsetWidth > 0 && img.offsetHeight > 0,
            title: img.getAttribute('title'),
            alt: img.getAttribute('alt'),
        });
        const linkFacts = a => (a ? { href: a.href, raw: a.getAttribute('href'), text: a.textContent.trim() } : null);
        const cellFacts = td => ({
            selected: td.classList.contains('selected'),
            link: linkFacts(td.querySelector('a')),
            images: [...td.querySelectorAll('img')].map(imgFacts),
        });
        const all = selector => [...document.querySelectorAll(selector)];
        const heading = document.querySelector('h1.title');
        return {
            title: document.title,
            background: getComputedStyle(document.body).backgroundColor,
            heading: heading ? heading.textContent : null,
            cells: all('div#index td.thumbcell').map(cellFacts),
            strip: all('div#navigation td.thumbcell').map(cellFacts),
            preview: all('div#photograph img').map(imgFacts),
            navigation: {
                previous: linkFacts(document.querySelector('td.previous a')),
                index: linkFacts(document.querySelector('td.index a')),
                next: linkFacts(document.querySelector('td.next a')),
            },
        };
    });
}
