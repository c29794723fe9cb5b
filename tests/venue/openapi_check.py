#!/usr/bin/env python3
"""Checks kavel-venue's OpenAPI document against the API the server answers.

Usage: openapi_check.py PATH/TO/openapi.json

The document must be OpenAPI 3.0.x, name exactly the server's endpoints,
resolve every $ref, and give every operation a description and its success
response (101 for the WebSocket, 200 for the rest). Exits 1 naming every
fault found.
"""
import json
import re
import sys

# Every method and path the server routes (src/venue/api_routes.cpp).
ENDPOINTS = {
    ("get", "/api/rooms"),
    ("get", "/api/rooms/{room}"),
    ("post", "/api/rooms/{room}/set"),
    ("post", "/api/rooms/{room}/store"),
    ("post", "/api/rooms/{room}/recall"),
    ("get", "/api/rooms/{room}/preset"),
    ("put", "/api/rooms/{room}/preset"),
    ("post", "/api/rooms/{room}/backup"),
    ("get", "/api/rooms/{room}/backups"),
    ("post", "/api/rooms/{room}/restore"),
    ("post", "/api/venue/import"),
    ("post", "/api/venue/backup"),
    ("post", "/api/venue/standard"),
    ("get", "/api/venue/drift"),
    ("get", "/api/controls"),
    ("get", "/api/audit"),
    ("post", "/api/login"),
    ("get", "/api/openapi.json"),
    ("get", "/api/live"),
}
WEBSOCKET = ("get", "/api/live")
PUBLIC = {("post", "/api/login"), ("get", "/api/openapi.json")}
METHODS = {"get", "put", "post", "delete", "options", "head", "patch", "trace"}


def resolve(doc, ref):
    """The object a local $ref points to, or None."""
    if not ref.startswith("#/"):
        return None
    node = doc
    for part in ref[2:].split("/"):
        part = part.replace("~1", "/").replace("~0", "~")
        if not isinstance(node, dict) or part not in node:
            return None
        node = node[part]
    return node


def refs(node, where="#"):
    """Every $ref in the document, with where it stands."""
    if isinstance(node, dict):
        for key, value in node.items():
            if key == "$ref" and isinstance(value, str):
                yield where, value
            else:
                yield from refs(value, f"{where}/{key}")
    elif isinstance(node, list):
        for i, value in enumerate(node):
            yield from refs(value, f"{where}/{i}")


def operations(doc):
    for path, item in (doc.get("paths") or {}).items():
        if not isinstance(item, dict):
            continue
        for method, operation in item.items():
            if method in METHODS:
                yield path, method, item, operation


def faults(doc):
    out = []
    version = doc.get("openapi")
    if not isinstance(version, str) or not re.fullmatch(r"3\.0\.\d+", version):
        out.append(f"openapi is {version!r}, not 3.0.x")

    found = {(method, path) for path, method, _, _ in operations(doc)}
    for method, path in sorted(ENDPOINTS - found):
        out.append(f"{method.upper()} {path} is missing")
    for method, path in sorted(found - ENDPOINTS):
        out.append(f"{method.upper()} {path} is not an endpoint of the server")

    for where, ref in refs(doc):
        if resolve(doc, ref) is None:
            out.append(f"{where}: $ref {ref} points nowhere")

    schemes = (doc.get("components") or {}).get("securitySchemes") or {}
    if not doc.get("security"):
        out.append("no security for the document as a whole")
    for path, method, item, operation in operations(doc):
        name = f"{method.upper()} {path}"
        if not isinstance(operation, dict):
            out.append(f"{name} is not an object")
            continue
        description = operation.get("description")
        if not isinstance(description, str) or not description.strip():
            out.append(f"{name} has no description")
        success = "101" if (method, path) == WEBSOCKET else "200"
        if success not in (operation.get("responses") or {}):
            out.append(f"{name} has no {success} response")

        declared = set()
        for p in (item.get("parameters") or []) + (operation.get("parameters") or []):
            p = resolve(doc, p["$ref"]) if isinstance(p, dict) and "$ref" in p else p
            if isinstance(p, dict) and p.get("in") == "path":
                declared.add(p.get("name"))
        for param in re.findall(r"\{([^}]+)\}", path):
            if param not in declared:
                out.append(f"{name} does not declare its path parameter {param}")

        security = operation.get("security", doc.get("security"))
        if ((method, path) in PUBLIC) != (security == []):
            out.append(f"{name} should {'' if (method, path) in PUBLIC else 'not '}be public (security: [])")
        for requirement in security or []:
            for scheme in requirement:
                if scheme not in schemes:
                    out.append(f"{name} names the security scheme {scheme!r}, which is not defined")
    return out


def main(argv):
    if len(argv) != 2:
        print(f"usage: {argv[0]} OPENAPI_JSON", file=sys.stderr)
        return 2
    try:
        with open(argv[1], encoding="utf-8") as f:
            doc = json.load(f)
    except (OSError, ValueError) as e:
        print(f"{argv[1]}: cannot be read as JSON: {e}", file=sys.stderr)
        return 1
    if not isinstance(doc, dict):
        print(f"{argv[1]}: not a JSON object", file=sys.stderr)
        return 1
    problems = faults(doc)
    for p in problems:
        print(f"{argv[1]}: {p}", file=sys.stderr)
    if problems:
        return 1
    print(f"{argv[1]}: {len(ENDPOINTS)} endpoints described")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
