// Qt's code and the calculator ask the browser for the user's
// languages (navigator.languages), which node before version 21 lacks:
// programs that node runs here get the tags of ENERGY_NODE_LANGUAGES
// (comma-separated, in the user's order, as a browser lists them), else US
// English, as they would from a browser set to it.
if (typeof globalThis.navigator === 'undefined' || process.env.ENERGY_NODE_LANGUAGES) {
    const languages = (process.env.ENERGY_NODE_LANGUAGES || 'en-US').split(',');
    Object.defineProperty(globalThis, 'navigator', {
        value: { language: languages[0], languages },
        configurable: true,
        writable: true,
    });
}
