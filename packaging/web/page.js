// Starts the calculator in the page, and says what became of it: loading,
// a browser that cannot run it, its end.
'use strict';

const pageTexts = {
    loading: 'Loading the Energy Savings Calculator...',
    noWebAssembly: 'The Energy Savings Calculator needs WebAssembly, which this browser does not offer. '
        + 'A current version of Chrome, Edge, Firefox or Safari runs it.',
    failed: 'The Energy Savings Calculator could not start. Reloading the page tries again.',
    ended: 'The Energy Savings Calculator has ended. Reloading the page starts it again.',
};

// Shows `text` in place of the calculator.
function showPageStatus(text) {
    const status = document.getElementById('status');
    const line = document.getElementById('status-text');
    line.textContent = text;
    line.hidden = false;
    status.hidden = false;
    document.getElementById('screen').hidden = true;
}

// The calculator's end: nothing of its windows stays in the page.
function endOfCalculator() {
    const screen = document.getElementById('screen');
    screen.replaceChildren();
    showPageStatus(pageTexts.ended);
    document.title = 'Brenholm Energy Savings Calculator (ended)';
}

// Qt 6.8 leaves the browser's keyboard on no element when the window that
// had it goes: a menu closed by Left or Right on the menu bar, or by Esc.
// Keys would then reach no window of the calculator until a click. The
// keyboard goes back to Qt's active window, as on a desktop.
function keepKeyboardInCalculator(screen) {
    screen.addEventListener('focusout', event => {
        if (event.relatedTarget)
            return;
        setTimeout(() => {
            if (document.activeElement && document.activeElement !== document.body)
                return;
            const qtRoot = document.getElementById('qt-shadow-container')?.shadowRoot;
            const active = [...(qtRoot?.querySelectorAll('.qt-window:not(.inactive)') ?? [])]
                .find(window => window.style.display !== 'none');
            active?.querySelector('canvas.qt-window-content')?.focus();
        });
    });
}

// Qt draws the windows' title bars in the page, their captions in Lucida
// Grande alone, which most systems lack: the browser then falls back to
// its serif face. They get the system's own face, as a desktop's title
// bars have, once Qt has made its screen (a shadow root in `screen`).
function titleBarsInSystemFace(screen) {
    const style = document.createElement('style');
    style.textContent = '.qt-window .title-bar .window-name { font-family: system-ui, "Segoe UI", Arial, sans-serif; }';
    const observer = new MutationObserver(() => {
        const qtRoot = document.getElementById('qt-shadow-container')?.shadowRoot;
        if (!qtRoot)
            return;
        qtRoot.appendChild(style);
        observer.disconnect();
    });
    observer.observe(screen, { childList: true, subtree: true });
}

async function startCalculator() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
        showPageStatus(pageTexts.noWebAssembly);
        return;
    }
    showPageStatus(pageTexts.loading);
    const screen = document.getElementById('screen');
    keepKeyboardInCalculator(screen);
    titleBarsInSystemFace(screen);
    try {
        await qtLoad({
            qt: {
                onLoaded: () => {
                    document.getElementById('status').hidden = true;
                    screen.hidden = false;
                },
                onExit: exit => {
                    if (exit.crashed)
                        showPageStatus(pageTexts.failed);
                    else
                        endOfCalculator();
                },
                entryFunction: window.energy_savings_entry,
                containerElements: [screen],
            },
        });
    } catch (error) {
        console.error(error);
        showPageStatus(pageTexts.failed);
    }
}

window.addEventListener('load', startCalculator);
