// Our blocks. Fields that name hardware or data hold braced EUIDs under the names the program's block
// file reader looks for.
var velmarin = velmarin || {};

(function () {
    velmarin.strings = {};
    // A label from the program's strings file, or the English fallback.
    velmarin.text = function (id, fallback) {
        var value = velmarin.strings[id];
        return typeof value === "string" ? value : fallback;
    };

    // A drop-down over the page's model that keeps any value it is given, so that a program read from
    // a file keeps naming a board that is not plugged in.
    class ModelDropdown extends Blockly.FieldDropdown {
        constructor(kind) {
            super(function () { return velmarin.choices(kind, this.getValue ? this.getValue() : ""); });
            this.kind = kind;
        }
        doClassValidation_(value) {
            return typeof value === "string" ? value : null;
        }
        // The model changes under the field: its choices are made anew each time, with its value.
        getOptions() {
            return super.getOptions(false);
        }
    }
    velmarin.ModelDropdown = ModelDropdown;

    function numbers(low, high) {
        var list = [];
        for (var i = low; i <= high; ++i)
            list.push([String(i), String(i)]);
        return list;
    }
    function onOff() {
        return [[velmarin.text("On", "on"), "TRUE"], [velmarin.text("Off", "off"), "FALSE"]];
    }

    var blocks = {};
    // A statement or value block from a list of rows: [label id, fallback, field name, field] or
    // [label id, fallback, input name] for a number input.
    function define(type, colour, rows, output) {
        blocks[type] = {
            init: function () {
                var block = this;
                rows.forEach(function (row) {
                    var label = velmarin.text(row[0], row[1]);
                    if (row.length === 3) {
                        block.appendValueInput(row[2]).setCheck(row[2] === "TEXT" ? null : "Number").appendField(label);
                    } else if (row.length >= 4) {
                        var field = typeof row[3] === "function" ? row[3]() : row[3];
                        block.appendDummyInput().appendField(label).appendField(field, row[2]);
                    } else {
                        block.appendDummyInput().appendField(label);
                    }
                });
                block.setInputsInline(rows.length <= 4);
                if (output) {
                    block.setOutput(true, output);
                } else {
                    block.setPreviousStatement(true);
                    block.setNextStatement(true);
                }
                block.setColour(colour);
            }
        };
    }
    var dd = function (kind) { return function () { return new ModelDropdown(kind); }; };
    var list = function (options) { return function () { return new Blockly.FieldDropdown(options); }; };
    var checkbox = function () { return new Blockly.FieldCheckbox("FALSE"); };

    // Measurements and code data sets.
    define("read_measurement", 200, [["ReadMeasurement", "value of", "Measurement Name", dd("measurements")],
        ["InUnit", "in unit", "UNIT", function () { return new Blockly.FieldNumber(-1); }]], "Number");
    define("write_numeric_data", 200, [["WriteNumber", "write number to", "NUMERIC UED ID", dd("numericData")],
        ["Value", "value", "VALUE"]]);
    define("write_text_data", 200, [["WriteText", "write text to", "TEXT UED ID", dd("textData")],
        ["Value", "value", "TEXT"]]);
    define("data_set_list", 200, [["DataList", "list of", "NUMERIC UED ID", dd("numericData")],
        ["InRun", "in run", "RUN", function () { return new Blockly.FieldTextInput(""); }]], "Array");
    define("data_last_text", 200, [["LastText", "last text of", "TEXT UED ID", dd("textData")]], "String");
    // Time.
    define("wait_ms", 120, [["Wait", "wait (ms)", "MS"]]);
    define("elapsed_time", 120, [["ElapsedTime", "elapsed time (ms)"]], "Number");
    // Outputs and sensors.
    define("set_output_voltage", 20, [["SetVoltage", "set voltage of", "Output Channel", dd("outputs")],
        ["Volts", "to (V)", "VALUE"]]);
    define("set_output_frequency", 20, [["SetFrequency", "set frequency of", "Output Channel", dd("outputs")],
        ["Hertz", "to (Hz)", "VALUE"]]);
    define("set_output_waveform", 20, [["SetWaveform", "set waveform of", "Output Channel", dd("outputs")],
        ["Waveform", "to", "WAVE", list([["sine", "0"], ["square", "1"], ["triangle", "2"],
            ["ramp up", "3"], ["ramp down", "4"], ["DC", "5"]])]]);
    define("enable_output", 20, [["EnableOutput", "switch", "Output Channel", dd("outputs")],
        ["State", "", "STATE", list(onOff)]]);
    define("zero_sensor", 20, [["ZeroSensor", "zero", "Zero Sensor Name", dd("zeroSensors")]]);
    define("fire_ballistic_cart", 20, [["FireCart", "fire the cart's launcher", "Accessory ID", dd("accessories")]]);
    define("fire_trigger_dropper", 20, [["FireDropper", "release the dropper", "Accessory ID", dd("accessories")]]);
    // Kiwet board.
    define("set_kiwet_led", 290, [["KiwetLed", "light LED on", "InterfaceUID", dd("kiwets")],
        ["Column", "x", "X", list(numbers(0, 4))], ["Row", "y", "Y", list(numbers(0, 4))], ["Level", "level", "LEVEL"]]);
    define("set_kiwet_leds", 290, [["KiwetLeds", "light LEDs on", "InterfaceUID", dd("kiwets")],
        ["Positions", "at", "LEDS", function () { return new Blockly.FieldTextInput("00 44"); }],
        ["Replace", "replace others", "REPLACE", checkbox], ["Level", "level", "LEVEL"]]);
    (function () {
        var rows = [["KiwetMatrix", "show on", "InterfaceUID", dd("kiwets")]];
        for (var r = 0; r < 5; ++r) {
            for (var c = 0; c < 5; ++c)
                rows.push(["", "", "LED" + r + c, checkbox]);
        }
        rows.push(["Level", "level", "LEVEL"]);
        define("set_kiwet_5x5", 290, rows);
        var init = blocks.set_kiwet_5x5.init;
        blocks.set_kiwet_5x5.init = function () { init.call(this); this.setInputsInline(false); };
    })();
    define("set_kiwet_rgb", 290, [["KiwetColour", "colour LED on", "InterfaceUID", dd("kiwets")],
        ["Red", "red", "RED"], ["Green", "green", "GREEN"], ["Blue", "blue", "BLUE"]]);
    // Actuvo board.
    define("set_actuvo_execution", 330, [["ActuvoRun", "device code on", "InterfaceUID", dd("actuvos")],
        ["State", "", "RUN", list(onOff)]]);
    define("set_actuvo_servo", 330, [["Servo", "servo on", "InterfaceUID", dd("actuvos")],
        ["Which", "", "SERVO", list([["1", "0"], ["2", "1"]])],
        ["Mode", "", "MODE", list([["position", "0"], ["rotation", "2"], ["off", "4"]])],
        ["Value", "value", "VALUE"], ["Seconds", "seconds", "SECONDS"],
        ["WaitDone", "wait", "WAIT", checkbox]]);
    define("set_actuvo_dual_stepper", 330, [["Steppers", "steppers on", "InterfaceUID", dd("actuvos")],
        ["MotorA", "A on", "A_ON", checkbox], ["Speed", "speed", "A_SPEED"], ["Acceleration", "acceleration", "A_ACCEL"],
        ["Distance", "distance", "A_DIST"], ["MotorB", "B on", "B_ON", checkbox], ["Speed", "speed", "B_SPEED"],
        ["Acceleration", "acceleration", "B_ACCEL"], ["Distance", "distance", "B_DIST"],
        ["Units", "units", "UNITS", list([["rad", "0"], ["degree", "1"], ["rpm", "2"], ["revolution", "3"]])],
        ["WaitDone", "wait", "WAIT", checkbox]]);
    (function () {
        var rows = [["Signals", "signals on", "InterfaceUID", dd("actuvos")], ["GroupA", "group A", "A_ON", checkbox]];
        for (var i = 0; i < 4; ++i)
            rows.push(["", String(i + 1), "A" + i, checkbox]);
        rows.push(["GroupB", "group B", "B_ON", checkbox]);
        for (var j = 0; j < 4; ++j)
            rows.push(["", String(j + 5), "B" + j, checkbox]);
        define("set_actuvo_signals", 330, rows);
    })();
    define("set_actuvo_dc_motor", 330, [["DCMotor", "DC motor on", "InterfaceUID", dd("actuvos")],
        ["Port", "port", "PORT", list(numbers(0, 3))], ["Percent", "speed (%)", "PERCENT"]]);
    define("set_actuvo_signal", 330, [["Signal", "signal on", "InterfaceUID", dd("actuvos")],
        ["Port", "port", "PORT", list(numbers(0, 3))], ["State", "", "STATE", list(onOff)]]);
    define("set_grow_light", 330, [["GrowLight", "grow light on", "InterfaceUID", dd("actuvos")],
        ["Side", "side", "SIDE", list(numbers(0, 1))], ["Red", "red", "RED"], ["Blue", "blue", "BLUE"]]);
    define("set_actuvo_power_output", 330, [["PowerOutput", "power output on", "InterfaceUID", dd("actuvos")],
        ["Output", "output", "OUTPUT", list(numbers(0, 7))], ["State", "", "STATE", list(onOff)]]);
    define("set_actuvo_voltage_board_led", 330, [["BoardLed", "board LED on", "InterfaceUID", dd("actuvos")],
        ["Output", "LED", "OUTPUT", list(numbers(0, 7))], ["State", "", "STATE", list(onOff)]]);
    // Canvas.
    define("canvas_clear", 60, [["CanvasClear", "clear layer", "LAYER", list([["all", "-1"], ["0", "0"],
        ["1", "1"], ["2", "2"], ["last", "3"]])]]);
    define("canvas_layer", 60, [["CanvasLayer", "draw on layer", "LAYER", list(numbers(0, 2))]]);
    define("canvas_move_draw", 60, [["CanvasMove", "", "DRAW", list([["move to", "0"], ["draw to", "1"]])],
        ["X", "x", "X"], ["Y", "y", "Y"]]);
    define("canvas_pen", 60, [["CanvasPen", "pen colour"], ["Red", "red", "RED"], ["Green", "green", "GREEN"],
        ["Blue", "blue", "BLUE"], ["Width", "width", "WIDTH"]]);
    define("canvas_figure", 60, [["CanvasFigure", "draw", "SHAPE", list([["rectangle", "0"], ["ellipse", "1"]])],
        ["Width", "width", "WIDTH"], ["Height", "height", "HEIGHT"], ["Angle", "angle", "ANGLE"],
        ["Fill", "fill", "FILL", list([["none", "0"], ["solid", "1"]])]]);
    (function () {
        var rows = [["CanvasSprite", "draw 5 x 5 sprite"]];
        for (var r = 0; r < 5; ++r) {
            for (var c = 0; c < 5; ++c)
                rows.push(["", "", "CELL" + r + c, checkbox]);
        }
        define("canvas_5x5_sprite", 60, rows);
        var init = blocks.canvas_5x5_sprite.init;
        blocks.canvas_5x5_sprite.init = function () { init.call(this); this.setInputsInline(false); };
    })();
    define("canvas_named_sprite", 60, [["CanvasNamedSprite", "draw picture",
        "SPRITE", function () { return new Blockly.FieldTextInput(""); }],
        ["Width", "width", "WIDTH"], ["Height", "height", "HEIGHT"], ["Angle", "angle", "ANGLE"]]);

    // The data blocks' menus rename and delete the data set they write to; the program may refuse.
    ["write_numeric_data", "write_text_data", "data_set_list", "data_last_text"].forEach(function (type) {
        blocks[type].customContextMenu = function (options) {
            var block = this;
            var field = block.getField("NUMERIC UED ID") ? "NUMERIC UED ID" : "TEXT UED ID";
            var euid = block.getFieldValue(field);
            var usable = typeof euid === "string" && euid !== "";
            options.push({ text: velmarin.text("RenameDataSet", "Rename data set…"), enabled: usable, callback: function () {
                Blockly.dialog.prompt(velmarin.text("DataSetName", "Name of the data set:"), "", function (name) {
                    if (name)
                        velmarin.renameDataSet(euid, name);
                });
            } });
            options.push({ text: velmarin.text("DeleteDataSet", "Delete data set"), enabled: usable, callback: function () {
                velmarin.deleteDataSet(euid);
            } });
        };
    });

    velmarin.blockTypes = Object.keys(blocks);
    velmarin.defineBlocks = function () {
        Blockly.common.defineBlocks(blocks);
    };

    // Which of the model's lists a field draws from, for the use counts.
    velmarin.useKeys = {
        "InterfaceUID": [16, 17, "interfaceEUID"],
        "Measurement Name": [8, 9, "measurementEUID"],
        "Zero Sensor Name": [10, 11, "sensorEUID"],
        "Output Channel": [12, 13, "outputEUID"],
        "Accessory ID": [14, 15, "accessoryEUID"]
    };
})();
