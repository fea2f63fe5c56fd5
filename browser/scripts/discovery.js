// Discovery's reading of a candidate page, once a guessing fill found its roles: the page's
// language and title, each form's address, method and password input, and whether the
// submission form (argument.form) demands a reciprocal link: a field that names one (the
// field patterns' "reciprocal" list) and is required, by its attribute or by a label that says
// so ("*", "required" in the languages of the patterns).
(function (q) {
    var compiled = null;

    function lists() {
        if (compiled === null) {
            var t = q.smartTexts, patterns = (q.smartData || {}).patterns || {};
            compiled = {reciprocal: t.compileList(patterns.reciprocal),
                        required: t.compileList(patterns.required)};
        }
        return compiled;
    }

    function demandsReciprocal(form) {
        var t = q.smartTexts, l = lists(), labels = t.labelMap();
        for (var i = 0; i < form.elements.length; i++) {
            var e = form.elements[i];
            if (!t.isTextLike(e))
                continue;
            var rawLabel = String(t.labelText(e, labels) || '');
            var texts = [e.getAttribute('name'), e.id, e.getAttribute('placeholder'),
                         e.getAttribute('aria-label'), rawLabel].map(function (text) {
                return t.normalise(text);
            });
            if (!t.anyMatch(l.reciprocal, texts.join('\n')))
                continue;
            if (e.required || e.getAttribute('aria-required') === 'true' ||
                rawLabel.indexOf('*') >= 0 || t.anyMatch(l.required, t.normalise(rawLabel)))
                return true;
        }
        return false;
    }

    q.discovery = {
        facts: function (argument) {
            var forms = [];
            for (var f = 0; f < document.forms.length; f++) {
                var form = document.forms[f];
                forms.push({action: form.action || document.URL,
                            method: (form.getAttribute('method') || 'get').toLowerCase(),
                            password: form.querySelector('input[type=password]') !== null});
            }
            var chosen = argument && typeof argument.form === 'number' ?
                document.forms[argument.form] : null;
            return {language: document.documentElement.lang || '', title: document.title,
                    url: document.URL, forms: forms,
                    reciprocal: chosen ? demandsReciprocal(chosen) : false};
        }
    };
})(globalThis.__quorvane = globalThis.__quorvane || {});
