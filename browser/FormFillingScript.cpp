#include "FormFillingScript.h"

namespace FormFillingScript {

namespace {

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
// Candidate names absent from every form cannot match, so they are skipped through a set of
// the present names, rebuilt after anything was written (page handlers may change the form).
const char *const script = R"JS(
function (request) {
    var textTypes = {text: 1, search: 1, email: 1, url: 1, tel: 1, password: 1, number: 1};
    var presentNames = null;

    function hasForms() {
        return document.getElementsByTagName('FORM').length > 0;
    }
    function announce(element) {
        var tag = element.tagName;
        if (tag === 'TEXTAREA' || (tag === 'INPUT' && textTypes[element.type] === 1)) {
            element.dispatchEvent(new Event('input', {bubbles: true}));
            element.dispatchEvent(new Event('change', {bubbles: true}));
        }
    }
    function byName(name, value) {
        if (!hasForms())
            return 0;
        var count = 0;
        var forms = document.forms;
        for (var f = 0; f < forms.length; f++) {
            var elements = forms[f].elements;
            for (var i = 0; i < elements.length; i++) {
                try {
                    var element = elements[i];
                    if (element.name === name) {
                        element.value = value;
                        count++;
                        presentNames = null;
                        announce(element);
                    }
                } catch (e) {
                    return count;
                }
            }
        }
        return count;
    }
    function mayMatch(name) {
        if (presentNames === null) {
            presentNames = new Set();
            var forms = document.forms;
            for (var f = 0; f < forms.length; f++) {
                var elements = forms[f].elements;
                for (var i = 0; i < elements.length; i++)
                    presentNames.add(elements[i].name);
            }
        }
        return presentNames.has(name);
    }
    function byCandidates(names, value, report) {
        var result = true;
        for (var n = 0; n < names.length; n++) {
            var name = names[n];
            try {
                if (!mayMatch(name))
                    continue; // no form has it (or there is no form): it cannot set anything
                var count = byName(name, value);
                if (count > 0) {
                    report.name = name;
                    report.count = count;
                    break;
                }
            } catch (e) {
                result = false;
            }
        }
        return result;
    }
    function runStep(step) {
        var report = {role: step.role, via: 'none', name: null, count: 0};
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
            byCandidates(step.candidates || [], step.value, report);
        }
        return report;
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

    switch (request.op) {
    case 'plan':
        return request.steps.map(runStep);
    case 'byName':
        return byName(request.name, request.value) > 0;
    case 'byCandidates':
        return byCandidates(request.names, request.value, {});
    case 'elements':
        return elements();
    }
    throw new Error('unknown fill operation');
}
)JS";

} // namespace

const QString &source()
{
    static const QString text = QString::fromUtf8(script);
    return text;
}

} // namespace FormFillingScript
