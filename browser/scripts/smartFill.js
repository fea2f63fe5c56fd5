// Smart filling: the roles that neither the directory's mapping nor a candidate name filled are
// given to the page's elements by what the page shows of them.
//
// - A page recognised as a known directory script (all of its signature input names present, or
//   its generator meta or "powered by" text together with two of them) fills those roles by the
//   mapping that script implies: source "script".
// - The rest are classified: every fillable element (text-like inputs and text areas that are
//   shown, enabled, writable, not captcha or log-in inputs, not filled by another role and not
//   holding text the user typed) gets a score per role from the strongest evidence it has, in
//   this order: its autocomplete tokens, its input type, how often the directory database maps
//   its name to the role, its name, id, placeholder, aria-label and label text against the role
//   patterns (a negative pattern vetoes the role), and its shape (a bigger text area holds the
//   long description). The search role looks only inside search forms, the others never do.
//   Each role gets its best element above the threshold: source "guessed".
// The data (patterns, scripts) is resident as q.smartData; the database's name counts come
// with the candidate lists.
(function (q) {
    var threshold = 0.5;
    var searchRole = '_SearchPostField';
    var textTypes = {text: 1, search: 1, email: 1, url: 1, tel: 1};
    var compiled = null;
    // What fills wrote into each element: text a fill wrote is not text the user typed.
    var written = new WeakMap();
    q.noteWritten = function (element) {
        written.set(element, element.value);
    };

    function normalise(text, limit) {
        if (text === null || text === undefined)
            return '';
        var s = String(text);
        if (s === '')
            return '';
        if (s.length > (limit || 400))
            s = s.slice(0, limit || 400);
        s = s.replace(/([a-z])([A-Z])/g, '$1 $2').toLowerCase();
        // Accents and the letters that do not decompose: only text beyond ASCII has them.
        if (/[^\x00-\x7f]/.test(s)) {
            s = s.normalize('NFD').replace(/[\u0300-\u036f]/g, '');
            s = s.replace(/\u0142/g, 'l').replace(/\u00df/g, 'ss');
        }
        return s.replace(/[^a-z0-9]+/g, ' ').trim();
    }

    // One expression for a whole list (a page has hundreds of texts to test); a pattern the
    // engine cannot compile is left out and decides nothing.
    function compileList(sources) {
        var usable = [];
        (sources || []).forEach(function (source) {
            try {
                new RegExp(source, 'i');
                usable.push('(?:' + source + ')');
            } catch (e) {
            }
        });
        // "m": anchors hold at each line of the joined texts as they do for one text.
        return usable.length ? [new RegExp(usable.join('|'), 'im')] : [];
    }

    function data() {
        if (compiled !== null)
            return compiled;
        var raw = q.smartData || {};
        var patterns = raw.patterns || {};
        var roles = {};
        Object.keys(patterns.roles || {}).forEach(function (role) {
            roles[role] = {patterns: compileList(patterns.roles[role].patterns),
                           negative: compileList(patterns.roles[role].negative)};
        });
        var scripts = (raw.scripts || []).map(function (script) {
            return {script: script.script, generator: compileList(script.generator),
                    poweredBy: compileList(script.poweredBy), inputs: script.inputs || [],
                    mapping: script.mapping || {}};
        });
        compiled = {roles: roles, scripts: scripts, captcha: compileList(patterns.captcha),
                    login: compileList(patterns.login),
                    commentForm: compileList(patterns.commentForm),
                    searchForm: compileList(patterns.searchForm)};
        return compiled;
    }

    function anyMatch(list, text) {
        if (!text)
            return false;
        for (var i = 0; i < list.length; i++) {
            if (list[i].test(text))
                return true;
        }
        return false;
    }

    function isShown(element) {
        if (element.offsetParent !== null)
            return true;
        var style = getComputedStyle(element);
        return style.position === 'fixed' && style.display !== 'none' &&
               style.visibility !== 'hidden';
    }

    function isTextLike(element) {
        if (element.tagName === 'TEXTAREA')
            return true;
        if (element.tagName !== 'INPUT')
            return false;
        var type = (element.getAttribute('type') || 'text').toLowerCase();
        return textTypes[type] === 1;
    }

    // The text that labels the element: its <label for>, an enclosing label, the cell before
    // its cell, or a short text just before it.
    function labelText(element, labels) {
        if (element.id && labels.byId.has(element.id))
            return labels.byId.get(element.id);
        var enclosing = element.closest('label');
        if (enclosing)
            return enclosing.textContent;
        var cell = element.closest('td,th,dd');
        if (cell) {
            var before = cell.previousElementSibling;
            if (before)
                return before.textContent;
            if (cell.tagName === 'DD' && cell.previousElementSibling)
                return cell.previousElementSibling.textContent;
        }
        for (var node = element.previousSibling; node; node = node.previousSibling) {
            if (node.nodeType === 3 && node.textContent.trim())
                return node.textContent;
            if (node.nodeType === 1) {
                if (/^(INPUT|TEXTAREA|SELECT|BUTTON)$/.test(node.tagName))
                    break;
                var text = node.textContent.trim();
                if (text)
                    return text.length <= 120 ? text : '';
            }
        }
        var parent = element.parentElement;
        if (!parent)
            return '';
        // Elements that share a parent share the text above it: found once per parent, as a
        // form holding many inputs directly would otherwise be searched once for each of them.
        var above = labels.aboveByParent.get(parent);
        if (above === undefined) {
            above = textAbove(parent);
            labels.aboveByParent.set(parent, above);
        }
        return above;
    }

    // A short text in the element before the parent, when neither holds a label or an input.
    function textAbove(parent) {
        var previous = parent.previousElementSibling;
        if (!previous || parent.querySelector('label') ||
                previous.querySelector('input,textarea,select'))
            return '';
        var text = previous.textContent.trim();
        return text && text.length <= 120 ? text : '';
    }

    // The texts of <label for> by id, and the text above each parent (found as needed).
    function labelMap() {
        var byId = new Map();
        var labels = document.getElementsByTagName('label');
        for (var i = 0; i < labels.length; i++) {
            var target = labels[i].htmlFor;
            if (target && !byId.has(target))
                byId.set(target, labels[i].textContent);
        }
        return {byId: byId, aboveByParent: new Map()};
    }

    // The texts that say what a form is for: its action, id, class, name, role and buttons.
    function formTexts(form) {
        var parts = [form.getAttribute('action'), form.id, form.getAttribute('class'),
                     form.getAttribute('name'), form.getAttribute('role')];
        var buttons = form.querySelectorAll('button,input[type=submit],input[type=image]');
        for (var b = 0; b < buttons.length && b < 4; b++)
            parts.push(buttons[b].value || buttons[b].textContent || buttons[b].alt);
        return parts.map(function (part) { return normalise(part); });
    }

    function formSays(texts, list) {
        for (var t = 0; t < texts.length; t++) {
            if (anyMatch(list, texts[t]))
                return true;
        }
        return false;
    }

    // A search form has a search input or says it searches, and holds few text inputs.
    function isSearchForm(form, texts, fillable, patterns) {
        if (fillable > 3)
            return false;
        if (form.getAttribute('role') === 'search' || form.querySelector('input[type=search]'))
            return true;
        return formSays(texts, patterns.searchForm);
    }

    function isCaptcha(element, texts, patterns) {
        for (var t = 0; t < texts.length; t++) {
            if (anyMatch(patterns.captcha, texts[t]))
                return true;
        }
        var around = element.parentElement;
        var images = around ? around.getElementsByTagName('img') : [];
        for (var i = 0; i < images.length && i < 3; i++) {
            if (anyMatch(patterns.captcha, normalise(images[i].getAttribute('src')) + ' ' +
                                               normalise(images[i].alt)))
                return true;
        }
        return false;
    }

    function capacity(element) {
        var max = element.maxLength > 0 ? element.maxLength : 100000;
        var rows = element.tagName === 'TEXTAREA' ? (element.rows || 2) : 1;
        return Math.min(max, rows * 200);
    }

    // Every element of the forms that a role may take, with the texts that describe it.
    function candidates(taken, patterns) {
        var labels = labelMap();
        var out = [];
        var forms = document.forms;
        for (var f = 0; f < forms.length; f++) {
            var form = forms[f];
            var elements = form.elements;
            var fillable = [];
            var hasPassword = false;
            for (var i = 0; i < elements.length; i++) {
                var element = elements[i];
                if (element.tagName === 'INPUT' && element.type === 'password')
                    hasPassword = true;
                if (isTextLike(element))
                    fillable.push({element: element, index: i});
            }
            // A log-in form is never filled.
            if (hasPassword && fillable.length <= 2)
                continue;
            // Nor is a comment form: what it takes is the visitor's, not the site's.
            var purpose = formTexts(form);
            if (formSays(purpose, patterns.commentForm))
                continue;
            var search = isSearchForm(form, purpose, fillable.length, patterns);
            for (var k = 0; k < fillable.length; k++) {
                var e = fillable[k].element;
                if (taken.has(e) || e.disabled || e.readOnly || !isShown(e))
                    continue;
                if (e.value !== e.defaultValue && e.value !== '' && written.get(e) !== e.value)
                    continue; // the user typed it
                var texts = {name: normalise(e.getAttribute('name')), id: normalise(e.id),
                             placeholder: normalise(e.getAttribute('placeholder')),
                             aria: normalise(e.getAttribute('aria-label')),
                             title: normalise(e.getAttribute('title')),
                             label: normalise(labelText(e, labels))};
                var list = [texts.name, texts.id, texts.placeholder, texts.aria, texts.title,
                            texts.label];
                if (isCaptcha(e, list, patterns) || anyMatch(patterns.login, texts.name) ||
                    anyMatch(patterns.login, texts.id) || anyMatch(patterns.login, texts.label))
                    continue;
                out.push({element: e, form: f, index: fillable[k].index, search: search,
                          texts: texts, list: list, joined: list.join('\n'),
                          name: e.getAttribute('name') || ''});
            }
        }
        return out;
    }

    var autocompleteRoles = {url: '_URL', email: '_Email', name: '_Name', 'given-name': '_Name',
                             'family-name': '_Name', 'additional-name': '_Name'};

    // The element's score for the role: the strongest evidence decides.
    function score(c, role, patterns, counts) {
        var rolePatterns = patterns.roles[role] || {patterns: [], negative: []};
        // All texts at once first: most elements match nothing, and each text is tested only
        // when the whole did match.
        var vetoed = false;
        if (anyMatch(rolePatterns.negative, c.joined)) {
            for (var t = 0; t < c.list.length && !vetoed; t++)
                vetoed = anyMatch(rolePatterns.negative, c.list[t]);
        }
        var tokens = (c.element.getAttribute('autocomplete') || '').toLowerCase().split(/\s+/);
        for (var k = 0; k < tokens.length; k++) {
            if (autocompleteRoles[tokens[k]] === role)
                return 0.98;
        }
        if (vetoed)
            return 0;
        var type = (c.element.getAttribute('type') || '').toLowerCase();
        if ((type === 'email' && role === '_Email') || (type === 'url' && role === '_URL') ||
            (type === 'search' && role === searchRole))
            return 0.92;
        if (counts && c.name) {
            var entry = counts.get(c.name);
            if (entry && entry[role]) {
                var total = 0;
                Object.keys(entry).forEach(function (r) { total += entry[r]; });
                return 0.8 + 0.09 * (entry[role] / total);
            }
        }
        if (!anyMatch(rolePatterns.patterns, c.joined))
            return 0;
        var best = 0, hits = 0;
        var weights = {label: 0.75, name: 0.7, id: 0.7, placeholder: 0.7, aria: 0.72,
                       title: 0.65};
        Object.keys(weights).forEach(function (key) {
            if (anyMatch(rolePatterns.patterns, c.texts[key])) {
                hits++;
                best = Math.max(best, weights[key]);
            }
        });
        if (best === 0)
            return 0;
        best = Math.min(0.79, best + 0.02 * (hits - 1));
        var area = c.element.tagName === 'TEXTAREA';
        if (role === '_DescriptionLONG' && !area)
            best *= 0.8;
        if ((role === '_URL' || role === '_Email' || role === '_Name' || role === '_Title') &&
            area)
            best *= 0.8;
        return best;
    }

    function recognisedScript(names, patterns) {
        var generator = null, text = null;
        for (var s = 0; s < patterns.scripts.length; s++) {
            var script = patterns.scripts[s];
            var present = 0;
            for (var i = 0; i < script.inputs.length; i++) {
                if (names.has(script.inputs[i]))
                    present++;
            }
            if (present > 0 && present === script.inputs.length)
                return script;
            if (present < 2)
                continue;
            if (generator === null) {
                var meta = document.querySelector('meta[name="generator" i]');
                generator = normalise(meta ? meta.getAttribute('content') : '');
            }
            if (anyMatch(script.generator, generator))
                return script;
            if (text === null) {
                // The credit sits at the top or the foot of the page.
                var body = document.body ? document.body.textContent : '';
                if (body.length > 40000)
                    body = body.slice(0, 20000) + ' ' + body.slice(-20000);
                text = normalise(body, body.length);
            }
            if (anyMatch(script.poweredBy, text))
                return script;
        }
        return null;
    }

    function describe(element, form, index) {
        return {form: form, index: index, name: element.getAttribute('name') || '',
                id: element.id || '', tag: element.tagName.toLowerCase(),
                type: element.tagName === 'INPUT' ? element.type : element.tagName.toLowerCase()};
    }

    // Fills the pending steps' roles. `steps` are the plan's steps, `reports` their reports so
    // far, `nameCounts()` the database's counts of the page's names ({role: count} by name, or
    // null), `filled` the elements the plan already set; `fillByName(name, value, sink)` is the
    // plan's own fill by name and `pageNames()` the names the forms hold.
    q.smartFill = function (steps, reports, nameCounts, filled, fillByName, pageNames) {
        var pending = [];
        for (var s = 0; s < steps.length; s++) {
            var step = steps[s], report = reports[s];
            if (step.fallback && typeof step.name !== 'string' && report.count === 0)
                pending.push(s);
        }
        if (pending.length === 0)
            return null;
        var patterns = data();
        var script = recognisedScript(pageNames(), patterns);
        var rest = [];
        pending.forEach(function (s) {
            var name = script ? script.mapping[steps[s].role] : undefined;
            if (typeof name === 'string' && name !== '') {
                var sink = [];
                var count = fillByName(name, steps[s].value, sink);
                if (count > 0) {
                    reports[s].via = 'script';
                    reports[s].name = name;
                    reports[s].count = count;
                    reports[s].confidence = 1;
                    reports[s].script = script.script;
                    reports[s].elements = sink;
                    sink.forEach(function (d) { filled.add(d.element); });
                    return;
                }
            }
            rest.push(s);
        });
        if (rest.length === 0)
            return script ? script.script : null;
        var counts = nameCounts();
        var found = candidates(filled, patterns);
        var options = [];
        rest.forEach(function (s) {
            var role = steps[s].role;
            for (var c = 0; c < found.length; c++) {
                if (found[c].search !== (role === searchRole))
                    continue;
                var value = score(found[c], role, patterns, counts);
                if (value >= threshold)
                    options.push({step: s, role: role, candidate: found[c], score: value});
            }
        });
        options.sort(function (a, b) { return b.score - a.score; });
        // Each role its best element, each element one role, best scores first.
        var assigned = [];
        var doneSteps = new Set(), takenElements = new Set();
        options.forEach(function (option) {
            if (doneSteps.has(option.step) || takenElements.has(option.candidate.element))
                return;
            assigned.push(option);
            doneSteps.add(option.step);
            takenElements.add(option.candidate.element);
        });
        var shortOne = assigned.filter(function (a) { return a.role === '_Description'; })[0];
        var longOne = assigned.filter(function (a) { return a.role === '_DescriptionLONG'; })[0];
        if (shortOne && longOne && capacity(shortOne.candidate.element) >
                                       capacity(longOne.candidate.element)) {
            var swap = shortOne.candidate;
            shortOne.candidate = longOne.candidate;
            longOne.candidate = swap;
        }
        if (shortOne && !longOne) {
            // A second description area the long description may take, by its shape alone.
            var longStep = rest.filter(function (s) {
                return steps[s].role === '_DescriptionLONG';
            })[0];
            if (longStep !== undefined) {
                found.forEach(function (c) {
                    if (longOne || takenElements.has(c.element) || c.search ||
                        c.element.tagName !== 'TEXTAREA' ||
                        score(c, '_Description', patterns, counts) < threshold)
                        return;
                    longOne = {step: longStep, role: '_DescriptionLONG', candidate: c,
                               score: threshold};
                    if (capacity(c.element) < capacity(shortOne.candidate.element)) {
                        longOne.candidate = shortOne.candidate;
                        shortOne.candidate = c;
                    }
                    takenElements.add(c.element);
                    assigned.push(longOne);
                });
            }
        }
        assigned.forEach(function (option) {
            var element = option.candidate.element;
            try {
                element.value = steps[option.step].value;
            } catch (e) {
                return;
            }
            q.announceFill(element);
            var report = reports[option.step];
            report.via = 'guess';
            report.name = option.candidate.name;
            report.count = 1;
            report.confidence = Math.round(option.score * 100) / 100;
            report.elements = [describe(element, option.candidate.form, option.candidate.index)];
            report.elements[0].element = element;
            filled.add(element);
        });
        return script ? script.script : null;
    };

    q.smartDescribe = describe;
    // The readers of a page's fields, for other scripts that judge forms as this one does.
    q.smartTexts = {normalise: normalise, compileList: compileList, anyMatch: anyMatch,
                    labelMap: labelMap, labelText: labelText, isTextLike: isTextLike};
})(globalThis.__quorvane = globalThis.__quorvane || {});
