#!/usr/bin/python3
"""Converts a small image-segmentation TFLite model into ONNX that OpenCV's dnn reads.

Usage: tflite_to_onnx.py input.tflite output.onnx

Reads the flatbuffer with the Table API over the published TFLite schema (no
generated code), turns NHWC into NCHW, fp16 weights into float, and the
Convolution2DTransposeBias custom operator into ConvTranspose with its bias.
Only the operators the person-segmentation models use are known; any other
stops the conversion with its name.
"""

import math
import struct
import sys

import flatbuffers
import numpy as np
import onnx
from flatbuffers import number_types as N
from flatbuffers.table import Table
from onnx import TensorProto, helper, numpy_helper

# Builtin operator codes of the TFLite schema.
ADD, AVERAGE_POOL_2D, CONV_2D, DEPTHWISE_CONV_2D, DEQUANTIZE = 0, 1, 3, 4, 6
LOGISTIC, MUL, RELU, RESIZE_BILINEAR, CUSTOM, MEAN, HARD_SWISH = 14, 18, 19, 23, 32, 40, 117
FLOAT32, FLOAT16, INT32 = 0, 1, 2


def field(table, slot):
    offset = table.Offset(4 + 2 * slot)
    return offset


def scalar(table, slot, flags, default=0):
    offset = field(table, slot)
    return table.Get(flags, offset + table.Pos) if offset else default


def subtable(table, slot):
    offset = field(table, slot)
    return Table(table.Bytes, table.Indirect(offset + table.Pos)) if offset else None


def tables(table, slot):
    offset = field(table, slot)
    if not offset:
        return []
    start = table.Vector(offset)
    return [Table(table.Bytes, table.Indirect(start + 4 * i)) for i in range(table.VectorLen(offset))]


def ints(table, slot):
    offset = field(table, slot)
    if not offset:
        return []
    start = table.Vector(offset)
    return [table.Get(N.Int32Flags, start + 4 * i) for i in range(table.VectorLen(offset))]


def raw(table, slot):
    offset = field(table, slot)
    if not offset:
        return b""
    start = table.Vector(offset)
    return bytes(table.Bytes[start:start + table.VectorLen(offset)])


def text(table, slot):
    offset = field(table, slot)
    return table.String(offset + table.Pos).decode() if offset else ""


def same_pads(size, kernel, stride, dilation=1):
    out = math.ceil(size / stride)
    total = max((out - 1) * stride + (kernel - 1) * dilation + 1 - size, 0)
    return total // 2, total - total // 2


class Converter:
    def __init__(self, data):
        model = Table(data, flatbuffers.encode.Get(flatbuffers.packer.uoffset, data, 0))
        self.codes = []
        for code in tables(model, 1):
            builtin = max(scalar(code, 0, N.Int8Flags), scalar(code, 3, N.Int32Flags))
            self.codes.append((builtin, text(code, 1)))
        self.buffers = [raw(b, 0) for b in tables(model, 4)]
        graph = tables(model, 2)[0]
        self.tensors = tables(graph, 0)
        self.inputs = ints(graph, 1)
        self.outputs = ints(graph, 2)
        self.operators = tables(graph, 3)
        self.nodes, self.initializers, self.constants = [], [], {}
        self.counter = 0

    def shape(self, i):
        return ints(self.tensors[i], 0)

    def name(self, i):
        return "t%d" % i

    def constant(self, i):
        """The tensor's value in its TFLite layout, or None when it is computed."""
        if i in self.constants:
            return self.constants[i]
        tensor = self.tensors[i]
        data = self.buffers[scalar(tensor, 2, N.Uint32Flags)]
        if not data:
            return None
        kind = scalar(tensor, 1, N.Int8Flags)
        dtype = {FLOAT32: np.float32, FLOAT16: np.float16, INT32: np.int32}[kind]
        return np.frombuffer(data, dtype=dtype).reshape(self.shape(i))

    def fresh(self, stem):
        self.counter += 1
        return "%s_%d" % (stem, self.counter)

    def initializer(self, array, stem):
        name = self.fresh(stem)
        self.initializers.append(numpy_helper.from_array(np.ascontiguousarray(array), name))
        return name

    def operand(self, i):
        """An input of an element-wise operator in NCHW: a constant becomes an initializer."""
        value = self.constant(i)
        if value is None:
            return self.name(i)
        value = value.astype(np.float32)
        if value.ndim == 4:
            value = value.transpose(0, 3, 1, 2)
        return self.initializer(value, "c")

    def node(self, kind, inputs, output, **attributes):
        self.nodes.append(helper.make_node(kind, inputs, [output], **attributes))

    def activation(self, code, name, output):
        if code == 0:
            return
        if code != 1:
            raise SystemExit("unknown fused activation %d" % code)
        self.node("Relu", [name], output)

    def convert(self):
        for op in self.operators:
            builtin, custom = self.codes[scalar(op, 0, N.Uint32Flags)]
            ins, outs = ints(op, 1), ints(op, 2)
            options = subtable(op, 4)
            out = self.name(outs[0])
            if builtin == DEQUANTIZE:
                self.constants[outs[0]] = self.constant(ins[0]).astype(np.float32)
            elif builtin in (CONV_2D, DEPTHWISE_CONV_2D):
                self.convolution(builtin == DEPTHWISE_CONV_2D, ins, out, options)
            elif builtin == AVERAGE_POOL_2D:
                self.pool(ins, outs, out, options)
            elif builtin == MEAN:
                axes = list(self.constant(ins[1]).reshape(-1))
                if sorted(axes) != [1, 2] or not scalar(options, 0, N.BoolFlags):
                    raise SystemExit("MEAN over %s is not supported" % axes)
                self.node("GlobalAveragePool", [self.name(ins[0])], out)
            elif builtin in (ADD, MUL):
                act = scalar(options, 0, N.Int8Flags) if options else 0
                target = self.fresh("pre") if act else out
                self.node("Add" if builtin == ADD else "Mul", [self.operand(ins[0]), self.operand(ins[1])], target)
                self.activation(act, target, out)
            elif builtin == RELU:
                self.node("Relu", [self.name(ins[0])], out)
            elif builtin == LOGISTIC:
                self.node("Sigmoid", [self.name(ins[0])], out)
            elif builtin == HARD_SWISH:
                self.node("HardSwish", [self.name(ins[0])], out)
            elif builtin == RESIZE_BILINEAR:
                self.resize(ins, outs, out, options)
            elif builtin == CUSTOM and custom == "Convolution2DTransposeBias":
                self.transpose_convolution(ins, outs, out, raw(op, 5))
            else:
                raise SystemExit("operator %s is not supported" % (custom or builtin))

    def convolution(self, depthwise, ins, out, options):
        weights = self.constant(ins[1]).astype(np.float32)
        shape = self.shape(ins[0])
        padding = scalar(options, 0, N.Int8Flags)
        stride_w, stride_h = scalar(options, 1, N.Int32Flags), scalar(options, 2, N.Int32Flags)
        slots = (4, 5, 6) if depthwise else (3, 4, 5)
        act = scalar(options, slots[0], N.Int8Flags)
        dil_w, dil_h = scalar(options, slots[1], N.Int32Flags, 1), scalar(options, slots[2], N.Int32Flags, 1)
        if depthwise:
            if weights.shape[3] != shape[3]:
                raise SystemExit("depth multiplier other than 1 is not supported")
            kernel = weights.transpose(3, 0, 1, 2)  # [1,H,W,C] -> [C,1,H,W]
            group = shape[3]
        else:
            kernel = weights.transpose(0, 3, 1, 2)  # [O,H,W,I] -> [O,I,H,W]
            group = 1
        kh, kw = kernel.shape[2], kernel.shape[3]
        pads = [0, 0, 0, 0]
        if padding == 0:
            top, bottom = same_pads(shape[1], kh, stride_h, dil_h)
            left, right = same_pads(shape[2], kw, stride_w, dil_w)
            pads = [top, left, bottom, right]
        inputs = [self.name(ins[0]), self.initializer(kernel, "w")]
        if len(ins) > 2 and ins[2] >= 0:
            inputs.append(self.initializer(self.constant(ins[2]).astype(np.float32), "b"))
        target = self.fresh("conv") if act else out
        self.node("Conv", inputs, target, kernel_shape=[kh, kw], strides=[stride_h, stride_w],
                  dilations=[dil_h, dil_w], pads=pads, group=group)
        self.activation(act, target, out)

    def pool(self, ins, outs, out, options):
        shape = self.shape(ins[0])
        padding = scalar(options, 0, N.Int8Flags)
        stride_w, stride_h = scalar(options, 1, N.Int32Flags), scalar(options, 2, N.Int32Flags)
        fw, fh = scalar(options, 3, N.Int32Flags), scalar(options, 4, N.Int32Flags)
        act = scalar(options, 5, N.Int8Flags)
        target = self.fresh("pool") if act else out
        if (fh, fw) == (shape[1], shape[2]) and self.shape(outs[0])[1:3] == [1, 1]:
            self.node("GlobalAveragePool", [self.name(ins[0])], target)
        else:
            pads = [0, 0, 0, 0]
            if padding == 0:
                top, bottom = same_pads(shape[1], fh, stride_h)
                left, right = same_pads(shape[2], fw, stride_w)
                pads = [top, left, bottom, right]
            self.node("AveragePool", [self.name(ins[0])], target, kernel_shape=[fh, fw],
                      strides=[stride_h, stride_w], pads=pads, count_include_pad=0)
        self.activation(act, target, out)

    def resize(self, ins, outs, out, options):
        align = scalar(options, 2, N.BoolFlags)
        half = scalar(options, 3, N.BoolFlags)
        mode = "align_corners" if align else ("half_pixel" if half else "asymmetric")
        before, after = self.shape(ins[0]), self.shape(outs[0])
        scales = np.array([1, 1, after[1] / before[1], after[2] / before[2]], np.float32)
        roi = self.initializer(np.array([], np.float32), "roi")
        self.node("Resize", [self.name(ins[0]), roi, self.initializer(scales, "scales")], out,
                  mode="linear", coordinate_transformation_mode=mode)

    def transpose_convolution(self, ins, outs, out, options):
        padding, stride_w, stride_h = struct.unpack("<iii", options[:12])
        weights = self.constant(ins[1]).astype(np.float32)  # [O,H,W,I]
        kernel = weights.transpose(3, 0, 1, 2)  # -> [I,O,H,W]
        before, after = self.shape(ins[0]), self.shape(outs[0])
        kh, kw = kernel.shape[2], kernel.shape[3]
        pads = [0, 0, 0, 0]
        if padding == 1:  # SAME in TfLitePadding (0 unknown, 1 same, 2 valid)
            total_h = max((before[1] - 1) * stride_h + kh - after[1], 0)
            total_w = max((before[2] - 1) * stride_w + kw - after[2], 0)
            pads = [total_h // 2, total_w // 2, total_h - total_h // 2, total_w - total_w // 2]
        bias = self.initializer(self.constant(ins[2]).astype(np.float32), "b")
        self.node("ConvTranspose", [self.name(ins[0]), self.initializer(kernel, "w"), bias], out,
                  kernel_shape=[kh, kw], strides=[stride_h, stride_w], pads=pads)

    def model(self):
        self.convert()
        def info(i):
            s = self.shape(i)
            return helper.make_tensor_value_info(self.name(i), TensorProto.FLOAT, [s[0], s[3], s[1], s[2]])
        graph = helper.make_graph(self.nodes, "segmentation", [info(i) for i in self.inputs],
                                  [info(i) for i in self.outputs], self.initializers)
        model = helper.make_model(graph, opset_imports=[helper.make_opsetid("", 14)], producer_name="tflite_to_onnx")
        onnx.checker.check_model(model)
        return model


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: tflite_to_onnx.py input.tflite output.onnx")
    with open(sys.argv[1], "rb") as source:
        model = Converter(bytearray(source.read())).model()
    onnx.save(model, sys.argv[2])


if __name__ == "__main__":
    main()
