// The one way the program calls into a page: __quorvane.call(name, argument) runs the resident
// function of that name ("fill", "document.links" ...), __quorvane.run(f, argument) a function sent with the call. Either
// answers one JSON text, {ok: true, value} or {ok: false, error}, so that any result or
// exception comes back the same way.
(function (q) {
    'use strict';
    function answer(f, argument) {
        try {
            var result = f(argument);
            return JSON.stringify({ok: true, value: result === undefined ? null : result});
        } catch (e) {
            return JSON.stringify({ok: false, error: String(e && e.message || e)});
        }
    }
    q.call = function (name, argument) {
        var f = String(name).split('.').reduce(function (o, key) {
            return o && Object.prototype.hasOwnProperty.call(o, key) ? o[key] : undefined;
        }, q);
        if (typeof f !== 'function')
            return JSON.stringify({ok: false, error: 'no page function ' + name});
        return answer(f, argument);
    };
    q.run = answer;
})(globalThis.__quorvane = globalThis.__quorvane || {});
