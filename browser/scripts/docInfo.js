// The "Doc Info" readers: each reads a whole document in one call. Frames whose document this
// world may reach are read in the same call; the others are answered with their address only,
// and the host reads them through the engine.
(function (q) {
    'use strict';
    var MaxFrameDepth = 16;

    function text(v) {
        return v === undefined || v === null ? '' : String(v);
    }

    // {url, own: read(doc), frames: [node | {src}]}, frames in document order, depth first.
    function walk(doc, read, depth) {
        var node = {url: doc.URL, own: read(doc), frames: []};
        var list = doc.querySelectorAll('frame, iframe');
        for (var i = 0; i < list.length; ++i) {
            var element = list[i], child = null;
            try {
                child = element.contentDocument;
            } catch (e) {
                child = null;
            }
            if (child && depth < MaxFrameDepth)
                node.frames.push(walk(child, read, depth + 1));
            else
                node.frames.push({src: text(element.src)});
        }
        return node;
    }

    // A frameset page has no links of its own.
    function ownLinks(doc) {
        if (!doc.body || doc.body.tagName !== 'BODY')
            return [];
        return Array.prototype.map.call(doc.links, function (a) { return text(a.href); });
    }

    // innerText walks the rendered text and innerHTML serialises the children: an element
    // without children has neither, and most form elements have none.
    function innerTextOf(e) {
        return e.firstChild ? text(e.innerText) : '';
    }
    function innerHtmlOf(e) {
        return e.firstChild ? text(e.innerHTML) : '';
    }

    // What String(element) gives depends on the element's interface alone: one string per
    // interface instead of one per element.
    var interfaceTexts = new Map();
    function interfaceText(e) {
        var proto = Object.getPrototypeOf(e);
        var known = interfaceTexts.get(proto);
        if (known === undefined) {
            known = String(e);
            interfaceTexts.set(proto, known);
        }
        return known;
    }

    function fieldLine(e) {
        return 'Name :' + text(e.name) + ' ; ' + 'ID :' + text(e.id) + ' ; ' +
            'TagName :' + text(e.tagName).toUpperCase() + ' ; ' + 'toString :' +
            interfaceText(e) + ' ; ' + 'innerText :' + innerTextOf(e) + ' ; ' + 'innerHTML :' +
            innerHtmlOf(e);
    }

    // A form's name; a form holding an element named "name" gives that element instead.
    function formName(form) {
        var name = form.name;
        if (typeof name === 'string')
            return name;
        return name && typeof name.name === 'string' ? name.name : '';
    }

    // An element as flat items: its leaf count, its text, its type, then its leaves.
    function elementNode(e, into) {
        var type = text(e.type);
        var leaves = [type];
        if (type === 'text')
            leaves.push('MaxLen=' + e.maxLength);
        if (type === 'select-one') {
            var options = e.options;
            for (var k = 0, count = options.length; k < count; ++k)
                leaves.push(text(options[k].text) + ' = <' + text(options[k].value) + '>');
        }
        into.push(leaves.length, text(e.name) + ' = ' + text(e.value), type);
        for (var l = 0; l < leaves.length; ++l)
            into.push(leaves[l]);
    }

    q.docInfo = {
        links: function () { return walk(document, ownLinks, 0); },
        frames: function () { return walk(document, function () { return null; }, 0); },
        // [{src, loaded}]: loaded when the page holds the image's picture.
        images: function () {
            return Array.prototype.map.call(document.images, function (i) {
                return {src: text(i.src), loaded: i.complete && i.naturalWidth > 0};
            });
        },
        // {complete, lines}: complete is false without forms or when a read failed.
        fields: function () {
            var lines = [];
            if (document.getElementsByTagName('FORM').length === 0)
                return {complete: false, lines: lines};
            // Each collection is fetched once: every fetch and length is a call into the page.
            try {
                var forms = document.forms;
                for (var i = 0, formCount = forms.length; i < formCount; ++i) {
                    var elements = forms[i].elements;
                    for (var j = 0, count = elements.length; j < count; ++j)
                        lines.push(fieldLine(elements[j]));
                }
            } catch (e) {
                return {complete: false, lines: lines};
            }
            return {complete: true, lines: lines};
        },
        // [{name, items}]: items is flat (a tree of thousands of small objects costs more to
        // hand over than to read): per element its leaf count, text, type and leaves, or -1 and
        // the error met while reading it.
        formTree: function () {
            return Array.prototype.map.call(document.forms, function (form) {
                var items = [], elements = form.elements;
                for (var j = 0, count = elements.length; j < count; ++j) {
                    var mark = items.length;
                    try {
                        elementNode(elements[j], items);
                    } catch (e) {
                        items.length = mark;
                        items.push(-1, text(e && e.message || e));
                    }
                }
                return {name: formName(form), items: items};
            });
        }
    };
})(globalThis.__quorvane = globalThis.__quorvane || {});
