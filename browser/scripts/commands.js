// Commands on the page's content: search and highlight.
(function (q) {
    'use strict';
    // Text in these is not page text a reader sees.
    var Skipped = /^(SCRIPT|STYLE|NOSCRIPT|TEXTAREA|SELECT|OPTION|TITLE)$/;
    var HighlightStyle = 'background-color: yellow; font-weight: bolder;';

    function escapeForPattern(text) {
        return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
    }

    function textNodes(body) {
        var walker = document.createTreeWalker(body, NodeFilter.SHOW_TEXT, null);
        var nodes = [];
        while (walker.nextNode()) {
            var parent = walker.currentNode.parentNode;
            if (parent && !Skipped.test(parent.nodeName))
                nodes.push(walker.currentNode);
        }
        return nodes;
    }

    q.commands = {
        // {borderStyle, overflow}: the body's own style for the two page switches.
        setBodyStyle: function (style) {
            var body = document.body;
            if (!body)
                return;
            body.style.borderStyle = String(style.borderStyle);
            body.style.overflow = String(style.overflow);
        },
        // Wraps every occurrence (case-insensitive, parts of words too) in a highlight span and
        // scrolls the last one into view; answers the number of occurrences wrapped. Marks
        // already there are wrapped again.
        searchAndHighlight: function (text) {
            var body = document.body;
            if (!body || body.tagName !== 'BODY')
                throw new Error('Interface not supported');
            text = String(text);
            if (!text)
                return 0;
            var pattern = new RegExp(escapeForPattern(text), 'i');
            var last = null, count = 0;
            textNodes(body).forEach(function (node) {
                var found = pattern.exec(node.data);
                while (found && found[0].length > 0) {
                    var match = node.splitText(found.index);
                    node = match.splitText(found[0].length);
                    var span = document.createElement('span');
                    span.setAttribute('style', HighlightStyle);
                    match.parentNode.replaceChild(span, match);
                    span.appendChild(match);
                    last = span;
                    ++count;
                    found = pattern.exec(node.data);
                }
            });
            if (last)
                last.scrollIntoView(true);
            return count;
        }
    };
})(globalThis.__quorvane = globalThis.__quorvane || {});
