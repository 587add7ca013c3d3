// The page's side of the program's channel: every request is one message {method, id, params}; the
// program answers through nativeBridge.receive with the same id.
var velmarin = velmarin || {};

(function () {
    var channelObject = null;
    var queued = [];
    var pending = {};
    var nextId = 1;
    // What was sent, in order, for people reading the page's console and for checks.
    velmarin.sentMethods = [];

    function post(text) {
        if (channelObject !== null)
            channelObject.sendMessage(text);
        else
            queued.push(text);
    }

    // Sends one request; the callback gets the reply's result object (empty when the program has none).
    velmarin.request = function (method, params, callback) {
        var id = "r" + (nextId++);
        if (callback)
            pending[id] = callback;
        velmarin.sentMethods.push(method);
        post(JSON.stringify({ method: method, id: id, params: params || {} }));
    };

    // The same as a promise, for the file menu's chains of questions.
    velmarin.ask = function (method, params) {
        return new Promise(function (resolve) { velmarin.request(method, params, resolve); });
    };

    velmarin.languageLoaded = function () {
        if (channelObject !== null)
            channelObject.LanguageLoaded();
        else
            velmarin.languagePending = true;
    };

    velmarin.connectChannel = function () {
        if (typeof QWebChannel === "undefined" || typeof qt === "undefined")
            return;
        new QWebChannel(qt.webChannelTransport, function (channel) {
            channelObject = channel.objects.javascriptBridge;
            var waiting = queued;
            queued = [];
            waiting.forEach(function (text) { channelObject.sendMessage(text); });
            if (velmarin.languagePending) {
                velmarin.languagePending = false;
                channelObject.LanguageLoaded();
            }
        });
    };

    window.nativeBridge = {
        receive: function (reply) {
            if (!reply || typeof reply.id !== "string")
                return;
            var callback = pending[reply.id];
            if (!callback)
                return;
            delete pending[reply.id];
            try {
                callback(reply.result && typeof reply.result === "object" ? reply.result : {});
            } catch (error) {
                console.error("reply " + reply.id + ": " + error);
            }
        }
    };
})();
