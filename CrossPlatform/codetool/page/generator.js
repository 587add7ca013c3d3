// The Lua form of our blocks: calls of the runner's LuaBridge functions in their argument orders.
var velmarin = velmarin || {};

(function () {
    var gen = lua.luaGenerator;
    var Order = lua.Order;
    var t = luaText;

    // Every string literal of the program, Blockly's own blocks' included, goes through one escaper.
    gen.quote_ = t.luaString;
    gen.multiline_quote_ = t.luaString;

    function num(block, name, fallback) {
        var code = gen.valueToCode(block, name, Order.NONE);
        return code === "" ? String(fallback === undefined ? 0 : fallback) : code;
    }
    function text(block, name) {
        var code = gen.valueToCode(block, name, Order.NONE);
        return code === "" ? '""' : code;
    }
    function id(block, field) { return t.luaEuid(block.getFieldValue(field)); }
    function int(block, field, low, high) { return t.luaInteger(block.getFieldValue(field), low, high); }
    function flag(block, field) { return block.getFieldValue(field) === "TRUE" ? "true" : "false"; }
    function call(name, args) { return name + "(" + args.join(", ") + ")\n"; }
    function value(name, args) { return [name + "(" + args.join(", ") + ")", Order.HIGH]; }

    var forms = {
        read_measurement: function (b) {
            return value("LuaBridgeReadMeasurement", [id(b, "Measurement Name"), int(b, "UNIT")]);
        },
        write_numeric_data: function (b) {
            return call("LuaBridgeWriteNumericUED", [id(b, "NUMERIC UED ID"), num(b, "VALUE")]);
        },
        write_text_data: function (b) {
            return call("LuaBridgeWriteTextUED", [id(b, "TEXT UED ID"), text(b, "TEXT")]);
        },
        data_set_list: function (b) {
            return value("LuaBridgeCreateListFromUEDDataSet", [id(b, "NUMERIC UED ID"), t.luaEuid(b.getFieldValue("RUN"))]);
        },
        data_last_text: function (b) {
            return value("LuaBridgeGetLastValueFromUEDDataSet", [id(b, "TEXT UED ID"), '""']);
        },
        wait_ms: function (b) { return call("LuaBridgeSleep", [num(b, "MS")]); },
        elapsed_time: function () { return value("LuaBridgeGetElapsedTime", []); },
        set_output_voltage: function (b) {
            return call("LuaBridgeSetOutputVoltage", ["0", id(b, "Output Channel"), num(b, "VALUE")]);
        },
        set_output_frequency: function (b) {
            return call("LuaBridgeSetOutputFrequency", ["0", id(b, "Output Channel"), num(b, "VALUE")]);
        },
        set_output_waveform: function (b) {
            return call("LuaBridgeSetOutputWaveform", ["0", id(b, "Output Channel"), int(b, "WAVE", 0, 15)]);
        },
        enable_output: function (b) {
            return call("LuaBridgeEnableOutput", ["0", id(b, "Output Channel"), flag(b, "STATE")]);
        },
        zero_sensor: function (b) { return call("LuaBridgeZeroSensor", [id(b, "Zero Sensor Name")]); },
        fire_ballistic_cart: function (b) { return call("LuaBridgeFireBallisticCart", [id(b, "Accessory ID")]); },
        fire_trigger_dropper: function (b) { return call("LuaBridgeFireTriggerDropper", [id(b, "Accessory ID")]); },
        set_kiwet_led: function (b) {
            return call("LuaBridgeSetKiwetLED", [id(b, "InterfaceUID"), int(b, "X", 0, 4), int(b, "Y", 0, 4), num(b, "LEVEL")]);
        },
        set_kiwet_leds: function (b) {
            return call("LuaBridgeSetKiwetLEDs", [id(b, "InterfaceUID"), t.luaString(b.getFieldValue("LEDS")),
                num(b, "LEVEL"), flag(b, "REPLACE")]);
        },
        set_kiwet_5x5: function (b) {
            var args = [id(b, "InterfaceUID"), num(b, "LEVEL")];
            for (var r = 0; r < 5; ++r) {
                for (var c = 0; c < 5; ++c)
                    args.push(flag(b, "LED" + r + c));
            }
            return call("LuaBridgeSetKiwet5x5LEDs", args);
        },
        set_kiwet_rgb: function (b) {
            return call("LuaBridgeSetKiwetRGBLEDs", [id(b, "InterfaceUID"), num(b, "RED"), num(b, "GREEN"), num(b, "BLUE")]);
        },
        set_actuvo_execution: function (b) {
            return call("LuaBridgeSetActuvoExecution", [id(b, "InterfaceUID"), b.getFieldValue("RUN") === "TRUE" ? "1" : "0"]);
        },
        set_actuvo_servo: function (b) {
            var flags = Number(int(b, "SERVO", 0, 1)) | Number(int(b, "MODE", 0, 4)) | (b.getFieldValue("WAIT") === "TRUE" ? 8 : 0);
            return call("LuaBridgeSetActuvoServo", [String(flags), num(b, "VALUE"), num(b, "SECONDS"), id(b, "InterfaceUID")]);
        },
        set_actuvo_dual_stepper: function (b) {
            // Both motors move by distance; bit 0 waits for them.
            var flags = 6 | (b.getFieldValue("WAIT") === "TRUE" ? 1 : 0);
            return call("LuaBridgeSetActuvoDualStepper", [flag(b, "A_ON"), num(b, "A_SPEED"), num(b, "A_ACCEL"),
                num(b, "A_DIST"), flag(b, "B_ON"), num(b, "B_SPEED"), num(b, "B_ACCEL"), num(b, "B_DIST"),
                String(flags), int(b, "UNITS", 0, 3), id(b, "InterfaceUID")]);
        },
        set_actuvo_signals: function (b) {
            var args = [flag(b, "A_ON")];
            for (var i = 0; i < 4; ++i)
                args.push(flag(b, "A" + i));
            args.push(flag(b, "B_ON"));
            for (var j = 0; j < 4; ++j)
                args.push(flag(b, "B" + j));
            args.push(id(b, "InterfaceUID"));
            return call("LuaBridgeSetActuvoSignals", args);
        },
        set_actuvo_dc_motor: function (b) {
            return call("LuaBridgeSetActuvoDCMotor", [int(b, "PORT", 0, 3), num(b, "PERCENT"), id(b, "InterfaceUID")]);
        },
        set_actuvo_signal: function (b) {
            return call("LuaBridgeSetActuvoSignal", [int(b, "PORT", 0, 3), flag(b, "STATE"), id(b, "InterfaceUID")]);
        },
        set_grow_light: function (b) {
            return call("LuaBridgeSetActuvoGrowLight", [int(b, "SIDE", 0, 1), num(b, "RED"), num(b, "BLUE"), id(b, "InterfaceUID")]);
        },
        set_actuvo_power_output: function (b) {
            return call("LuaBridgeSetActuvoAccessoryLED", [int(b, "OUTPUT", 0, 31), flag(b, "STATE"), id(b, "InterfaceUID")]);
        },
        set_actuvo_voltage_board_led: function (b) {
            return call("LuaBridgeSetActuvoAccessoryLED", [int(b, "OUTPUT", 0, 31), flag(b, "STATE"), id(b, "InterfaceUID")]);
        },
        canvas_clear: function (b) { return call("LuaBridgeCanvasClear", ["0", int(b, "LAYER", -1, 3)]); },
        canvas_layer: function (b) { return call("LuaBridgeCanvasDrawToLayer", [int(b, "LAYER", 0, 2)]); },
        canvas_move_draw: function (b) {
            return call("LuaBridgeCanvasMoveDrawTo", [int(b, "DRAW", 0, 1), num(b, "X"), num(b, "Y")]);
        },
        canvas_pen: function (b) {
            return call("LuaBridgeCanvasSetPenColorWidth", [num(b, "RED"), num(b, "GREEN"), num(b, "BLUE"), num(b, "WIDTH", 1)]);
        },
        canvas_figure: function (b) {
            return call("LuaBridgeCanvasDrawRotatedFigure", [int(b, "SHAPE", 0, 1), num(b, "WIDTH"), num(b, "HEIGHT"),
                num(b, "ANGLE"), int(b, "FILL", 0, 1)]);
        },
        canvas_5x5_sprite: function (b) {
            var args = [];
            for (var r = 0; r < 5; ++r) {
                for (var c = 0; c < 5; ++c)
                    args.push(b.getFieldValue("CELL" + r + c) === "TRUE" ? "1" : "0");
            }
            return call("LuaBridgeCanvasDraw5x5Sprite", args);
        },
        canvas_named_sprite: function (b) {
            return call("LuaBridgeCanvasDrawNamedSprite", [t.luaString(b.getFieldValue("SPRITE")), num(b, "WIDTH"),
                num(b, "HEIGHT"), num(b, "ANGLE")]);
        },
        text_print: function (b) { return call("LuaBridgePrint", [text(b, "TEXT")]); }
    };
    Object.keys(forms).forEach(function (type) {
        gen.forBlock[type] = function (block) { return forms[type](block); };
    });
    // Blockly's number block writes its field's text; ours checks it is a finite number first.
    gen.forBlock.math_number = function (block) {
        var number = Number(t.luaNumber(block.getFieldValue("NUM")));
        return [String(number), number < 0 ? Order.UNARY : Order.ATOMIC];
    };
    // A running loop must still end when the recording stops: every pass sleeps 0 ms, which looks at
    // the stop flag.
    gen.INFINITE_LOOP_TRAP = "LuaBridgeSleep(0)\n";
    // Block comments come from files and add-ins and Lua ends a comment at more than one kind of line
    // break: they are left out of the program, which then holds no text but quoted strings.
    gen.scrub_ = function (block, code, thisOnly) {
        var next = block.nextConnection && block.nextConnection.targetBlock();
        return code + (thisOnly ? "" : this.blockToCode(next));
    };

    velmarin.toLua = function (workspace) {
        return gen.workspaceToCode(workspace);
    };
})();
