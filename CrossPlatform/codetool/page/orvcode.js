// Device code for programs made only of blocks the boards run themselves: loops, waits, the Actuvo's
// signals and DC motor. Any other block makes the whole program have no device-code form ("").
var velmarin = velmarin || {};

(function () {
    var t = luaText;

    function Writer() {
        this.lines = [];
        this.variables = [];
        this.next = 0;
    }
    Writer.prototype.emit = function (line) { this.lines.push(line); };
    Writer.prototype.label = function (stem) { return stem + (this.next++); };
    Writer.prototype.variable = function () {
        var name = "v" + (this.next++);
        this.variables.push(name);
        return name;
    };

    function constant(block, name, fallback) {
        var target = block.getInputTargetBlock(name);
        if (!target)
            return fallback;
        if (target.type !== "math_number")
            throw new Error("no device-code form: " + target.type);
        return Number(t.luaNumber(target.getFieldValue("NUM")));
    }
    function pushi(w, value) { w.emit("pushi " + t.luaNumber(value)); }

    var statements = {
        controls_repeat_ext: function (w, b) {
            var count = w.variable();
            var top = w.label("loop");
            var end = w.label("end");
            pushi(w, Math.trunc(constant(b, "TIMES", 0)));
            w.emit("pop " + count);
            w.emit(":" + top);
            w.emit("push " + count);
            pushi(w, 0);
            w.emit("isgt");
            w.emit("jmpf " + end);
            chain(w, b.getInputTargetBlock("DO"));
            // "sub" takes the top of the stack as its first operand.
            pushi(w, 1);
            w.emit("push " + count);
            w.emit("sub");
            w.emit("pop " + count);
            w.emit("jmp " + top);
            w.emit(":" + end);
        },
        controls_whileUntil: function (w, b) {
            var condition = b.getInputTargetBlock("BOOL");
            if (!condition || condition.type !== "logic_boolean" || condition.getFieldValue("BOOL") !== "TRUE"
                || b.getFieldValue("MODE") !== "WHILE")
                throw new Error("no device-code form: a loop with a condition");
            var top = w.label("forever");
            w.emit(":" + top);
            chain(w, b.getInputTargetBlock("DO"));
            w.emit("jmp " + top);
        },
        wait_ms: function (w, b) {
            pushi(w, Math.trunc(constant(b, "MS", 0)));
            w.emit("callx 1 1");
        },
        set_actuvo_signal: function (w, b) {
            pushi(w, Number(t.luaInteger(b.getFieldValue("PORT"), 0, 3)));
            pushi(w, b.getFieldValue("STATE") === "TRUE" ? 1 : 0);
            w.emit("callx 9 2");
        },
        set_actuvo_signals: function (w, b) {
            ["A_ON", "A0", "A1", "A2", "A3", "B_ON", "B0", "B1", "B2", "B3"].forEach(function (field) {
                pushi(w, b.getFieldValue(field) === "TRUE" ? 1 : 0);
            });
            w.emit("callx 4 10");
        },
        set_actuvo_dc_motor: function (w, b) {
            pushi(w, Number(t.luaInteger(b.getFieldValue("PORT"), 0, 3)));
            pushi(w, constant(b, "PERCENT", 0));
            w.emit("callx 8 2");
        },
        set_actuvo_execution: function () {}
    };

    function chain(w, block) {
        for (; block; block = block.getNextBlock()) {
            var form = statements[block.type];
            if (!form)
                throw new Error("no device-code form: " + block.type);
            form(w, block);
        }
    }

    velmarin.toOrvcode = function (workspace) {
        var tops = workspace.getTopBlocks(true).filter(function (b) { return b.previousConnection !== null || b.outputConnection === null; });
        if (tops.length === 0)
            return "";
        var w = new Writer();
        try {
            tops.forEach(function (top) { chain(w, top); });
        } catch (error) {
            console.info(String(error.message));
            return "";
        }
        w.emit("exit");
        // Variables lie behind the code, where the machine never runs into them.
        w.variables.forEach(function (name) { w.emit("#" + name); });
        return w.lines.join("\n") + "\n";
    };
})();
