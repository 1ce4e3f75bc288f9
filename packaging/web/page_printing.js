// The page's printing: the calculator hands it the image of each window it
// prints (addPage, in the order of the pages); once the program has handed
// over the last of them, at the next turn of the browser's event loop, the
// images fill #print-pages, the only thing the page shows on paper (each
// image on a page of its own, at the window's size: index.html), and the
// browser's print dialog opens. #print-pages keeps them until the next
// Print.
//
// Printing must never hold up the calculator or bring it down: addPage only
// collects and returns; the dialog opens later, from the event loop, and
// whatever the browser does with it (opens it, refuses it, prints nothing
// without asking) stays here.
'use strict';

window.energySavingsPrint = (() => {
    // The pages handed over since the last print, not yet shown.
    let pending = [];
    let flushTimer = null;
    // How many times the print dialog was asked for, and what became of
    // the last request: 'waiting' (images still decoding), 'asked'
    // (window.print() returned: its dialog has closed, or the browser showed
    // none), or 'refused' (it threw). For the page's tests; nothing in the
    // page depends on them.
    const state = { printRequests: 0, lastRequest: 'none' };

    // Each collected page as an image at its true size in CSS pixels (the
    // width and height attributes), its pixels those of the window's
    // device pixels.
    function imageOf(page, number, count) {
        const image = document.createElement('img');
        image.src = page.pngDataUrl;
        image.width = page.widthCssPx;
        image.height = page.heightCssPx;
        image.alt = page.title
            ? `${page.title} (page ${number} of ${count})`
            : `Page ${number} of ${count}`;
        image.dataset.title = page.title;
        return image;
    }

    // A browser prints an image that has not been decoded yet as a blank
    // space: the dialog waits for them, but never for one that fails.
    async function decoded(images) {
        await Promise.all(images.map(image => image.decode().catch(() => undefined)));
    }

    async function printPending() {
        flushTimer = null;
        const pages = pending;
        pending = [];
        if (pages.length === 0)
            return;
        const images = pages.map((page, index) => imageOf(page, index + 1, pages.length));
        document.getElementById('print-pages').replaceChildren(...images);
        state.printRequests += 1;
        state.lastRequest = 'waiting';
        await decoded(images);
        try {
            window.print();
            state.lastRequest = 'asked';
        } catch (error) {
            console.error('Printing: the browser refused to open its print dialog:', error);
            state.lastRequest = 'refused';
        }
    }

    // Called by the calculator once for each window it prints.
    function addPage(pngDataUrl, widthCssPx, heightCssPx, title) {
        pending.push({ pngDataUrl, widthCssPx, heightCssPx, title });
        if (flushTimer !== null)
            clearTimeout(flushTimer);
        flushTimer = setTimeout(() => printPending().catch(error => console.error('Printing:', error)), 0);
    }

    return { addPage, state };
})();

// Ctrl+P (Cmd+P) is the calculator's own Print, which hands the page its
// windows. Qt's browser platform takes the key without cancelling what the
// browser does with it, its own printing of the page: a second print
// request, racing the calculator's, with whatever #print-pages held then.
// The key still reaches the calculator; only the browser's own printing
// is left out.
window.addEventListener('keydown', event => {
    if ((event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === 'p')
        event.preventDefault();
}, true);
