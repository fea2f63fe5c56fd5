// Puts the host's style sheet first in the document's head (replacing an earlier copy), so the
// page's own rules still win over the host's defaults. Every frame holds it; the browser's
// document-ready script calls it with the sheet.
(function (q) {
    'use strict';
    q.applyHostStyle = function (id, css) {
        var old = document.getElementById(id);
        if (old)
            old.remove();
        var style = document.createElement('style');
        style.id = id;
        style.textContent = css;
        var head = document.head || document.documentElement;
        if (!head)
            return;
        head.insertBefore(style, head.firstChild);
    };
})(globalThis.__quorvane = globalThis.__quorvane || {});
