// The document model's reads and writes (HtmlDocument.h): element snapshots with a locator (the
// child-index path from the document element, e.g. "1/0/3"), so that writes find the same
// element again.
(function (q) {
    function path(e) {
        var parts = [];
        while (e && e !== document.documentElement) {
            var parent = e.parentElement;
            if (!parent)
                return null;
            parts.unshift(Array.prototype.indexOf.call(parent.children, e));
            e = parent;
        }
        return e ? parts.join('/') : null;
    }
    function find(locator) {
        var e = document.documentElement;
        if (locator) {
            var parts = locator.split('/');
            for (var i = 0; e && i < parts.length; ++i)
                e = e.children[+parts[i]];
        }
        if (!e)
            throw new Error('The element is no longer in the page');
        return e;
    }
    function text(v) {
        return typeof v === 'string' ? v : '';
    }
    function snapshot(e) {
        if (!e)
            return null;
        var attributes = {};
        for (var i = 0; i < e.attributes.length; ++i)
            attributes[e.attributes[i].name] = e.attributes[i].value;
        var options = [];
        if (e.options && e.tagName === 'SELECT')
            for (var j = 0; j < e.options.length; ++j)
                options.push({Text: e.options[j].text, Value: e.options[j].value});
        return {
            locator: path(e), TagName: e.tagName.toUpperCase(),
            Name: typeof e.name === 'string' ? e.name : (e.getAttribute('name') || ''),
            Value: 'value' in e && e.value != null ? String(e.value) : '',
            Type: text(e.type), ID: text(e.id),
            className: typeof e.className === 'string' ? e.className
                                                       : (e.getAttribute('class') || ''),
            innerText: text(e.innerText), innerHTML: text(e.innerHTML), toString: String(e),
            Src: text(e.src), href: text(e.href),
            maxLength: typeof e.maxLength === 'number' ? e.maxLength : -1,
            Options: options,
            styleBorderStyle: e.style ? e.style.borderStyle : '',
            styleOverflow: e.style ? e.style.overflow : '',
            attributes: attributes
        };
    }
    function snapshots(list) {
        return Array.prototype.map.call(list, snapshot);
    }
    // The engine only enables the clipboard commands for scripts allowed to use the clipboard,
    // so these three are answered from the selection and focus, as the user sees them.
    function editable() {
        if (document.designMode === 'on')
            return true;
        var a = document.activeElement;
        if (!a || a.disabled || a.readOnly)
            return false;
        if (a.isContentEditable || a.tagName === 'TEXTAREA')
            return true;
        return a.tagName === 'INPUT' &&
            /^(text|search|url|tel|email|password|number)$/.test(a.type);
    }
    function selected() {
        var a = document.activeElement;
        if (a && (a.tagName === 'INPUT' || a.tagName === 'TEXTAREA')) {
            try {
                if (typeof a.selectionStart === 'number')
                    return a.selectionEnd > a.selectionStart;
            } catch (e) {
                return false;
            }
        }
        var s = window.getSelection();
        return !!s && !s.isCollapsed && String(s).length > 0;
    }

    q.document = {
        url: function () { return document.URL; },
        title: function () { return document.title; },
        charset: function () { return document.characterSet; },
        readyState: function () { return document.readyState; },
        designMode: function () { return document.designMode; },
        setDesignMode: function (mode) {
            document.designMode = String(mode).toLowerCase() === 'on' ? 'on' : 'off';
        },
        body: function () { return snapshot(document.body); },
        forms: function () {
            return Array.prototype.map.call(document.forms, function (f) {
                return {form: snapshot(f), elements: snapshots(f.elements)};
            });
        },
        links: function () { return snapshots(document.links); },
        images: function () { return snapshots(document.images); },
        frames: function () { return snapshots(document.querySelectorAll('frame, iframe')); },
        elementFromPoint: function (xy) {
            return snapshot(document.elementFromPoint(xy[0], xy[1]));
        },
        // [locator, property]
        computedStyle: function (arg) {
            var s = getComputedStyle(find(arg[0]));
            return arg[1].indexOf('-') >= 0 || !(arg[1] in s) ? s.getPropertyValue(arg[1])
                                                              : String(s[arg[1]]);
        },
        // [locator, property, value]
        setStyle: function (arg) {
            var s = find(arg[0]).style;
            if (arg[1].indexOf('-') >= 0)
                s.setProperty(arg[1], arg[2]);
            else
                s[arg[1]] = arg[2];
        },
        // [locator, value]
        setValue: function (arg) { find(arg[0]).value = arg[1]; },
        queryCommandEnabled: function (command) {
            var name = String(command).toLowerCase();
            if (name === 'copy')
                return selected();
            if (name === 'cut')
                return selected() && editable();
            if (name === 'paste')
                return editable();
            return document.queryCommandEnabled(command);
        },
        // [command, value]
        execCommand: function (arg) { return document.execCommand(arg[0], false, arg[1]); },
        write: function (html) {
            document.open();
            document.write(html);
            document.close();
        },
        focusWindow: function () { window.focus(); },
        // [x, y]
        scrollTo: function (xy) { window.scrollTo(xy[0], xy[1]); },
        scrollPosition: function () {
            return [Math.round(window.scrollX), Math.round(window.scrollY)];
        }
    };
})(globalThis.__quorvane = globalThis.__quorvane || {});
