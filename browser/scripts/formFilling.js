// Notes on the rules the script keeps:
// - byName: no FORM element in the document -> false. Otherwise every element of every form,
//   in order, whose name equals the name exactly gets the value; an element that cannot be
//   read or set ends that scan with what was set so far.
// - byCandidates: the first name that sets something ends the search; a name whose scan
//   throws makes the result false and the search goes on.
// - plan: for each step, a mapped name (null when the directory has none) is used alone;
//   "*" fills nothing. A null name (or a scan that throws) falls back to the candidates when
//   the step allows it.
// - Text inputs and text areas get input and change events after their value is set, so
//   that pages counting characters see the text; selection lists get none.
// - The form elements are indexed by name (in scan order) so that each name costs one look-up,
//   not a scan of every element. The index serves later requests too while the forms stay as
//   they are: a mutation observer tells when the page changed names or the forms; the index is
//   then rebuilt, and a scan that saw such a change goes on over the live forms from where it
//   was, exactly as a plain scan would.
// - Resident lists come with a table over all their names: the search then tries only the
//   names of the list that the forms hold, found by hashing the page's names, in list order.
// - Candidate lists may already live in this world (a plan step then says "fromLists"): a plan
//   naming lists of another version than those present is answered {missing: true} before
//   anything is written; a plan that carries the lists ("store") keeps them for later fills.
(function (q) {
    var textTypes = {text: 1, search: 1, email: 1, url: 1, tel: 1, password: 1, number: 1};
    q.announceFill = function (element) {
        var tag = element.tagName;
        if (tag === 'TEXTAREA' || (tag === 'INPUT' && textTypes[element.type] === 1)) {
            element.dispatchEvent(new Event('input', {bubbles: true}));
            element.dispatchEvent(new Event('change', {bubbles: true}));
        }
    };

    // Outlines by source show what a fill set; a new fill or a move within the document (the
    // next document has none anyway) takes them away.
    var outlineColours = {name: '#2e7d32', candidates: '#1565c0', script: '#8e24aa',
                          guess: '#ef6c00'};
    var outlined = [];
    function restore(entry) {
        entry.element.style.setProperty('outline', entry.outline, entry.priority);
        entry.element.style.setProperty('outline-offset', entry.offset);
    }
    function clearOutlines() {
        outlined.forEach(restore);
        outlined = [];
    }
    q.outlineFill = function (reports) {
        if (!q.outlineListening) {
            q.outlineListening = true;
            window.addEventListener('hashchange', clearOutlines);
            window.addEventListener('popstate', clearOutlines);
        }
        var wanted = new Map();
        reports.forEach(function (report) {
            var colour = outlineColours[report.via];
            if (!colour || report.count === 0)
                return;
            report.elements.forEach(function (entry) { wanted.set(entry.element, colour); });
        });
        // An element that keeps its colour is left as it is, so a repeated fill restyles
        // nothing; the others get their own outline back.
        var kept = [];
        outlined.forEach(function (entry) {
            if (wanted.get(entry.element) === entry.colour) {
                kept.push(entry);
                wanted.delete(entry.element);
            } else {
                restore(entry);
            }
        });
        outlined = kept;
        wanted.forEach(function (colour, element) {
            var style = element.style;
            outlined.push({element: element, colour: colour,
                           outline: style.getPropertyValue('outline'),
                           priority: style.getPropertyPriority('outline'),
                           offset: style.getPropertyValue('outline-offset')});
            style.setProperty('outline', '2px solid ' + colour, 'important');
            style.setProperty('outline-offset', '1px');
        });
    };
    q.clearFillOutlines = clearOutlines;

    function hasElement(nodes) {
        for (var n = 0; n < nodes.length; n++) {
            if (nodes[n].nodeType === 1)
                return true;
        }
        return false;
    }
    function changesForms(records) {
        for (var r = 0; r < records.length; r++) {
            var record = records[r];
            if (record.type === 'attributes' || hasElement(record.addedNodes) ||
                    hasElement(record.removedNodes))
                return true;
        }
        return false;
    }
    // The index of the forms' elements outlives a fill while the forms stay as they are: an
    // observer watches them from the index's making until the first change that may move names
    // or forms (text changes do not), then lets go until the next index is made.
    var index = null;
    var indexStale = true;
    var indexObserver = new MutationObserver(function (records) {
        if (changesForms(records)) {
            indexStale = true;
            indexObserver.disconnect();
        }
    });
    function watchForms() {
        indexObserver.observe(document, {childList: true, subtree: true, attributes: true,
                                         attributeFilter: ['name', 'form', 'id', 'type']});
    }

    q.fill = function (request) {
        function hasForms() {
            return document.getElementsByTagName('FORM').length > 0;
        }
        var announce = q.announceFill;
        // The elements each step set, as the report describes them.
        var sink = null;
        function note(element, f, i) {
            if (sink !== null) {
                var entry = q.smartDescribe(element, f, i);
                entry.element = element;
                sink.push(entry);
            }
        }
        // True when the forms may have changed since the index was made.
        function formsChanged() {
            if (!indexStale && changesForms(indexObserver.takeRecords())) {
                indexStale = true;
                indexObserver.disconnect();
            }
            return indexStale;
        }
        // name -> [element, f, i, element, f, i...] in scan order (flat, as most pages have many
        // elements and this runs once per fill), up to the first element whose name cannot be read
        // (a scan stops there), and whether the document has a FORM element. No page script runs
        // while it is built, so the counts hold throughout.
        function currentIndex() {
            if (formsChanged()) {
                indexObserver.takeRecords();
                watchForms();
                indexStale = false;
                var names = new Map();
                index = {names: names, hasForms: hasForms()};
                var forms = document.forms;
                outer:
                for (var f = 0, formCount = forms.length; f < formCount; f++) {
                    var elements = forms[f].elements;
                    for (var i = 0, count = elements.length; i < count; i++) {
                        var element, name;
                        try {
                            element = elements[i];
                            name = element.name;
                        } catch (e) {
                            break outer;
                        }
                        var list = names.get(name);
                        if (list === undefined)
                            names.set(name, [element, f, i]);
                        else
                            list.push(element, f, i);
                    }
                }
            }
            return index;
        }
        // The plain scan over the live forms, from form f, element i on.
        function scanFrom(name, value, f, i, count) {
            var forms = document.forms;
            for (; f < forms.length; f++, i = 0) {
                var elements = forms[f].elements;
                for (; i < elements.length; i++) {
                    try {
                        var element = elements[i];
                        if (element.name === name) {
                            element.value = value;
                            count++;
                            announce(element);
                            note(element, f, i);
                        }
                    } catch (e) {
                        return count;
                    }
                }
            }
            return count;
        }
        function byName(name, value) {
            var current = currentIndex();
            if (!current.hasForms)
                return 0;
            var matches = current.names.get(name) || [];
            var count = 0;
            for (var m = 0; m < matches.length; m += 3) {
                var element = matches[m];
                try {
                    element.value = value;
                    count++;
                    announce(element);
                    note(element, matches[m + 1], matches[m + 2]);
                } catch (e) {
                    return count;
                }
                if (formsChanged())
                    return scanFrom(name, value, matches[m + 1], matches[m + 2] + 1, count);
            }
            return count;
        }
        function byCandidates(names, value, report) {
            var result = true;
            // Only a name that set something may have let page handlers change the forms, and
            // that ends the search; the present names therefore hold for the whole list.
            var present = null;
            for (var n = 0; n < names.length; n++) {
                var name = names[n];
                try {
                    if (present === null)
                        present = currentIndex().names;
                    if (!present.has(name))
                        continue; // no form has it (or there is no form): it cannot set anything
                    var count = byName(name, value);
                    present = null;
                    if (count > 0) {
                        report.name = name;
                        report.count = count;
                        break;
                    }
                } catch (e) {
                    present = null;
                    result = false;
                }
            }
            return result;
        }
        // For each resident list, the positions of the names that this page's forms hold, in list
        // order; found once per index through the bundle's table (FNV-1a over UTF-16 code units,
        // as it was built). Null when the bundle has no usable table.
        function listedPositions(current, resident) {
            if (current.listedFrom === resident)
                return current.listed;
            current.listedFrom = resident;
            current.listed = null;
            var table = resident.table, roles = resident.roles, lists = resident.lists;
            var slots = typeof table === 'string' ? table.length / 3 : 0;
            if (slots < 1 || (slots & (slots - 1)) !== 0 || !Array.isArray(roles))
                return null;
            var starts = [], total = 0;
            for (var r = 0; r < roles.length; r++) {
                starts.push(total);
                total += (lists[roles[r]] || []).length;
            }
            var listed = new Map();
            var mask = slots - 1;
            current.names.forEach(function (matches, name) {
                if (typeof name !== 'string')
                    return;
                var hash = 0x811c9dc5;
                for (var c = 0; c < name.length; c++)
                    hash = Math.imul(hash ^ name.charCodeAt(c), 0x01000193);
                for (var slot = hash & mask; ; slot = (slot + 1) & mask) {
                    var at = 3 * slot;
                    var entry = ((table.charCodeAt(at) - 32) << 14 |
                                 (table.charCodeAt(at + 1) - 32) << 7 |
                                 (table.charCodeAt(at + 2) - 32)) - 1;
                    if (entry < 0)
                        break;
                    var list = roles.length - 1;
                    while (list > 0 && starts[list] > entry)
                        list--;
                    var position = entry - starts[list];
                    var names = lists[roles[list]];
                    if (names && names[position] === name) {
                        var positions = listed.get(roles[list]);
                        if (positions === undefined)
                            listed.set(roles[list], positions = []);
                        positions.push(position);
                    }
                }
            });
            listed.forEach(function (positions) {
                positions.sort(function (a, b) { return a - b; });
            });
            return current.listed = listed;
        }
        // How many directories map each of the page's names to each role: {role: count} by name,
        // found through the resident lists' table; null without lists.
        function pageNameCounts(resident) {
            if (!resident || !resident.lists)
                return null;
            var listed = listedPositions(currentIndex(), resident);
            if (listed === null)
                return null;
            var counts = new Map();
            var all = resident.counts || {};
            listed.forEach(function (positions, role) {
                var names = resident.lists[role] || [], roleCounts = all[role] || [];
                positions.forEach(function (position) {
                    var entry = counts.get(names[position]);
                    if (entry === undefined)
                        counts.set(names[position], entry = {});
                    entry[role] = (entry[role] || 0) + (roleCounts[position] || 1);
                });
            });
            return counts;
        }
        // The names of a resident list that this page's forms hold, in list order. The others
        // cannot set anything, and nothing on the page changes while a search sets nothing, so
        // searching these gives what searching the whole list gives. A list repeating a name keeps
        // its first place: trying it again would set nothing again.
        function residentCandidates(resident, role) {
            var list = resident.lists[role] || [];
            var listed = listedPositions(currentIndex(), resident);
            if (listed === null)
                return list;
            return (listed.get(role) || []).map(function (position) { return list[position]; });
        }
        function runStep(step, resident) {
            var report = {role: step.role, via: 'none', name: null, count: 0, elements: []};
            sink = report.elements;
            try {
                if (typeof step.name === 'string') {
                    try {
                        report.via = 'name';
                        report.name = step.name;
                        if (step.name !== '*')
                            report.count = byName(step.name, step.value);
                        return report;
                    } catch (e) {
                        report.name = null;
                    }
                }
                if (step.fallback) {
                    report.via = 'candidates';
                    var names = step.fromLists ? residentCandidates(resident, step.role)
                                               : step.candidates;
                    byCandidates(names || [], step.value, report);
                }
                return report;
            } finally {
                sink = null;
            }
        }
        // Smart filling of the roles left, outlines, and reports fit for JSON.
        function finishPlan(request, reports, resident) {
            var filled = new Set();
            reports.forEach(function (report) {
                report.elements.forEach(function (entry) { filled.add(entry.element); });
            });
            var noteAll = function () {
                reports.forEach(function (report) {
                    report.elements.forEach(function (entry) { q.noteWritten(entry.element); });
                });
            };
            var script = null;
            if (request.smart) {
                script = q.smartFill(request.steps, reports,
                                     function () { return pageNameCounts(resident); }, filled,
                                     function (name, value, into) {
                                         sink = into;
                                         try {
                                             return byName(name, value);
                                         } finally {
                                             sink = null;
                                         }
                                     },
                                     function () { return currentIndex().names; });
            }
            noteAll();
            if (request.outline)
                q.outlineFill(reports);
            return reports.map(function (report) {
                var out = {role: report.role, via: report.via, name: report.name,
                           count: report.count,
                           elements: report.elements.map(function (entry) {
                               return {form: entry.form, index: entry.index, name: entry.name,
                                       id: entry.id, tag: entry.tag, type: entry.type};
                           })};
                if (report.confidence !== undefined)
                    out.confidence = report.confidence;
                if (report.script !== undefined)
                    out.script = report.script;
                if (script !== null)
                    out.recognised = script;
                return out;
            });
        }
        function elements() {
            var out = [];
            var forms = document.forms;
            for (var f = 0; f < forms.length; f++) {
                var list = forms[f].elements;
                for (var i = 0; i < list.length; i++) {
                    var e = list[i];
                    out.push({form: f, name: e.name === undefined ? '' : String(e.name),
                              type: String(e.type || e.tagName.toLowerCase()),
                              value: e.value === undefined ? '' : String(e.value)});
                }
            }
            return out;
        }

        function run() {
            switch (request.op) {
            case 'plan':
                if (request.store)
                    globalThis.__quorvaneCandidateLists = request.store;
                var resident = globalThis.__quorvaneCandidateLists;
                if (request.lists !== undefined && (!resident || resident.version !== request.lists))
                    return {missing: true};
                var reports = request.steps.map(function (step) { return runStep(step, resident); });
                return finishPlan(request, reports, resident);
            case 'byName':
                return byName(request.name, request.value) > 0;
            case 'byCandidates':
                return byCandidates(request.names, request.value, {});
            case 'elements':
                return elements();
            }
            throw new Error('unknown fill operation');
        }

        return run();
    };
})(globalThis.__quorvane = globalThis.__quorvane || {});
