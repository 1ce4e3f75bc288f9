// Qt's code asks the browser for the user's languages (navigator.languages),
// which node before version 21 lacks: programs that node runs here get US
// English, as they would from a browser set to it.
if (typeof globalThis.navigator === 'undefined')
    globalThis.navigator = { language: 'en-US', languages: ['en-US'] };
