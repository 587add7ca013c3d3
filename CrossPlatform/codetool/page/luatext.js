// The only road from a field's value into program text: strings quoted with every character that
// could end or bend the literal escaped, numbers written only when finite, ids only when braced UUIDs.
(function (root) {
    function luaString(value) {
        var text = value === undefined || value === null ? "" : String(value);
        var out = '"';
        for (var i = 0; i < text.length; ++i) {
            var c = text.charAt(i);
            var code = text.charCodeAt(i);
            if (c === "\\")
                out += "\\\\";
            else if (c === '"')
                out += '\\"';
            else if (c === "\n")
                out += "\\n";
            else if (c === "\r")
                out += "\\r";
            else if (c === "\t")
                out += "\\t";
            else if (code < 32 || code === 127)
                out += "\\" + ("00" + code).slice(-3);
            else
                out += c;
        }
        return out + '"';
    }

    // A number for program text; what is no finite number is written as the fallback.
    function luaNumber(value, fallback) {
        var number = typeof value === "number" ? value : Number(String(value === undefined ? "" : value).trim());
        if (String(value).trim() === "" || !isFinite(number)) {
            if (typeof console !== "undefined" && value !== undefined)
                console.warn("not a finite number in a block: " + String(value).slice(0, 40));
            number = fallback === undefined ? 0 : fallback;
        }
        // Lua reads the shortest decimal form JavaScript writes, exponent included.
        return String(number);
    }

    function luaInteger(value, low, high) {
        var number = Math.trunc(Number(luaNumber(value)));
        if (low !== undefined && number < low)
            number = low;
        if (high !== undefined && number > high)
            number = high;
        return String(number);
    }

    var uuidPattern = /^\{[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}\}$/;
    function isEuid(value) {
        return typeof value === "string" && uuidPattern.test(value);
    }
    // An id that is no braced UUID becomes the empty id, which the program's functions find nothing by.
    function luaEuid(value) {
        if (!isEuid(value)) {
            if (value && typeof console !== "undefined")
                console.warn("not an id in a block: " + String(value).slice(0, 40));
            return '""';
        }
        return luaString(value);
    }

    var api = { luaString: luaString, luaNumber: luaNumber, luaInteger: luaInteger, luaEuid: luaEuid,
        isEuid: isEuid };
    if (typeof module === "object" && module.exports)
        module.exports = api;
    else
        root.luaText = api;
})(this);
