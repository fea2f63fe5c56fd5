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

    // innerText walks the rendered text; an element without children has none, and most form
    // elements have none.
    function innerTextOf(e) {
        return e.firstChild ? text(e.innerText) : '';
    }

    function fieldLine(e) {
        return 'Name :' + text(e.name) + ' ; ' + 'ID :' + text(e.id) + ' ; ' +
            'TagName :' + text(e.tagName).toUpperCase() + ' ; ' + 'toString :' + String(e) +
            ' ; ' + 'innerText :' + innerTextOf(e) + ' ; ' + 'innerHTML :' +
            text(e.innerHTML);
    }

    // A form's name; a form holding an element named "name" gives that element instead.
    function formName(form) {
        var name = form.name;
        if (typeof name === 'string')
            return name;
        return name && typeof name.name === 'string' ? name.name : '';
    }

    function elementNode(e, into) {
        var node = {text: text(e.name) + ' = ' + text(e.value), type: text(e.type), leaves: []};
        into.push(node);
        node.leaves.push(node.type);
        if (node.type === 'text')
            node.leaves.push('MaxLen=' + e.maxLength);
        if (node.type === 'select-one')
            for (var k = 0; k < e.options.length; ++k)
                node.leaves.push(text(e.options[k].text) + ' = <' + text(e.options[k].value) +
                                 '>');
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
            try {
                for (var i = 0; i < document.forms.length; ++i) {
                    var form = document.forms[i];
                    for (var j = 0; j < form.elements.length; ++j)
                        lines.push(fieldLine(form.elements[j]));
                }
            } catch (e) {
                return {complete: false, lines: lines};
            }
            return {complete: true, lines: lines};
        },
        // [{name, items: [{text, type, leaves} | {error}]}]
        formTree: function () {
            return Array.prototype.map.call(document.forms, function (form) {
                var items = [];
                for (var j = 0; j < form.elements.length; ++j) {
                    try {
                        elementNode(form.elements[j], items);
                    } catch (e) {
                        items.push({error: text(e && e.message || e)});
                    }
                }
                return {name: formName(form), items: items};
            });
        }
    };
})(globalThis.__quorvane = globalThis.__quorvane || {});
